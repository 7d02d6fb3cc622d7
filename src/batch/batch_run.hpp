#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/case_outcome.hpp"
#include "batch/case_suite.hpp"
#include "batch/program_runner.hpp"
#include "batch/program_source.hpp"

struct ProgramOutcome {
  ProgramFile file;
  std::optional<std::string> unusable;  // why the program was not run at all
  std::vector<CaseOutcome> cases;       // in the order of the suite
  std::size_t passed() const;
};

// The output a run may write when --max-output is not given: a program that writes forever
// must not take the memory of the batch, and a case that expects much must still pass.
std::uint64_t output_cap_for(const TestCase& test_case);

// Every program on every case, the runs spread over `threads` threads; the outcomes stand
// in the order of the programs and the cases whatever order the runs finished in.
std::vector<ProgramOutcome> run_batch(const std::vector<ProgramSource>& programs,
                                      const std::vector<TestCase>& cases,
                                      const tacit::Limits& limits, unsigned threads,
                                      const RunnerMaker& maker);

// The cases of the directory, read on `threads` threads.
std::vector<TestCase> load_cases(const std::filesystem::path& directory,
                                 const std::vector<std::string>& names, unsigned threads);
