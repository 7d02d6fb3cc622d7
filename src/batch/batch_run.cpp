/*
 * Loads cases and runs every program on every case, both through parallel_for. A batch goes in
 * three steps: make a runner per usable program, size all the outcome slots, then spread the runs
 * over the threads. Each job writes only to the slot its index names, which keeps the results in
 * order and needs no lock here.
 */
#include "batch/batch_run.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "batch/parallel_for.hpp"

std::size_t ProgramOutcome::passed() const {
  return static_cast<std::size_t>(
      std::count_if(cases.begin(), cases.end(),
                    [](const CaseOutcome& c) { return c.verdict == Verdict::Passed; }));
}

std::uint64_t output_cap_for(const TestCase& test_case) {
  constexpr std::uint64_t least = 16 << 20;
  // An expected output of 1 MiB leaves the cap at 16 MiB; one of 10 MiB raises it to 20 MiB.
  return std::max<std::uint64_t>(least, 2 * test_case.expected_output.size());
}

std::vector<ProgramOutcome> run_batch(const std::vector<ProgramSource>& programs,
                                      const std::vector<TestCase>& cases,
                                      const tacit::Limits& limits, unsigned threads,
                                      const RunnerMaker& maker) {
  // The entry of an unusable program stays null, so the runs below must test unusable before they
  // use it.
  std::vector<std::unique_ptr<const ProgramRunner>> runners(programs.size());
  parallel_for(programs.size(), threads, [&](std::size_t p) {
    if (!programs[p].unusable) runners[p] = maker.make(programs[p].text, programs[p].file.name);
  });
  std::vector<ProgramOutcome> outcomes(programs.size());
  for (std::size_t p = 0; p < programs.size(); ++p) {
    outcomes[p].file = programs[p].file;
    outcomes[p].unusable = programs[p].unusable;
    // Sized before the threads start, since growing a vector while they hold references into it
    // would leave those dangling.
    outcomes[p].cases.resize(cases.size());
  }
  parallel_for(programs.size() * cases.size(), threads, [&](std::size_t run) {
    // Runs are numbered program by program: with 3 cases, run 7 is program 2, case 1. With no
    // cases there are 0 runs, so the division by zero never comes up.
    const std::size_t p = run / cases.size();
    const TestCase& test_case = cases[run % cases.size()];
    CaseOutcome& outcome = outcomes[p].cases[run % cases.size()];
    if (programs[p].unusable || test_case.malformed) {
      outcome = unrun_case(test_case, programs[p].unusable);
      return;
    }
    // A copy for each run, because the cap depends on the case and `limits` is shared by the
    // threads. judge_run gets the same copy, so its message names the cap that applied.
    tacit::Limits case_limits = limits;
    if (!case_limits.output_bytes) case_limits.output_bytes = output_cap_for(test_case);
    // The clock covers the run alone, not the judging, and a steady clock is unaffected by changes
    // to the system time.
    const auto start = std::chrono::steady_clock::now();
    const tacit::RunResult result = runners[p]->run(test_case.input, case_limits);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    outcome = judge_run(test_case, result, took.count(), case_limits);
  });
  return outcomes;
}

std::vector<TestCase> load_cases(const std::filesystem::path& directory,
                                 const std::vector<std::string>& names, unsigned threads) {
  std::vector<TestCase> cases(names.size());
  parallel_for(names.size(), threads,
               [&](std::size_t i) { cases[i] = load_case(directory, names[i]); });
  return cases;
}
