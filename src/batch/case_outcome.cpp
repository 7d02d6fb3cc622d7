/*
 * Turns a finished run, or the reason there was none, into the CaseOutcome that reports show.
 * judge_run handles cases that ran and unrun_case those that could not; between them they fill in
 * the verdict and its wording. A limit outranks every comparison, and a wrong status outranks
 * wrong output.
 */
#include "batch/case_outcome.hpp"

#include <charconv>
#include <chrono>

#include "batch/first_difference.hpp"
#include "batch/shown_bytes.hpp"

namespace {

// Seconds as --timeout takes them, in the fewest digits: "1", "0.5".
std::string shown_seconds(std::chrono::nanoseconds time) {
  const double seconds = std::chrono::duration<double>(time).count();
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, at
  // most 24 characters, so the buffer always suffices. 500000000 ns gives "0.5".
  const auto end = std::to_chars(text, text + sizeof text, seconds).ptr;
  return std::string(text, end);
}

// tacit-test sets every limit but the call depth, which ends a run only where the library
// has a bound of its own.
std::string limit_detail(tacit::Limit limit, const tacit::Limits& limits) {
  // There is no default label, so a compiler can warn when a new limit lacks its words. The
  // value_or calls keep a limit that was not set from throwing; it would show as 0.
  switch (limit) {
    case tacit::Limit::WallTime:
      return "timed out after " +
             shown_seconds(limits.wall_time.value_or(std::chrono::nanoseconds{})) + " s";
    case tacit::Limit::Statements:
      return "stopped after " + std::to_string(limits.statements.value_or(0)) + " statements";
    case tacit::Limit::Output:
      return "stopped at " + std::to_string(limits.output_bytes.value_or(0)) + " bytes of output";
    case tacit::Limit::CallDepth: return "stopped at the call depth limit";
    case tacit::Limit::Memory:
      return "stopped at " + std::to_string(limits.memory_bytes.value_or(0)) + " bytes of memory";
  }
  return {};
}

}  // namespace

std::string_view verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::Passed: return "passed";
    case Verdict::WrongOutput: return "wrong-output";
    case Verdict::WrongStatus: return "wrong-status";
    case Verdict::Limit: return "limit";
    case Verdict::MalformedCase: return "malformed-case";
    case Verdict::UnusableProgram: return "unusable-program";
  }
  return {};
}

// These are exactly the verdicts unrun_case gives; judge_run gives neither.
bool is_error(Verdict verdict) {
  return verdict == Verdict::MalformedCase || verdict == Verdict::UnusableProgram;
}

// The verdict starts as Passed, its default, and changes only when a check fails. `limits` must be
// those of this very run, since the detail quotes their numbers.
CaseOutcome judge_run(const TestCase& test_case, const tacit::RunResult& run, double seconds,
                      const tacit::Limits& limits) {
  CaseOutcome outcome;
  outcome.name = test_case.name;
  outcome.status = run.status;
  outcome.expected_status = test_case.expected_status;
  outcome.limit = run.limit;
  if (run.message) outcome.message = shown_bytes(*run.message);
  outcome.statements = run.statements;
  outcome.calls = run.calls;
  outcome.deepest = run.deepest;
  outcome.seconds = seconds;
  // What a limit cut short says nothing of the program, whatever the case expects.
  if (run.limit) {
    // Returns before the comparisons, so such an outcome has no diff, even though its status and
    // counters are filled in.
    outcome.verdict = Verdict::Limit;
    outcome.detail = limit_detail(*run.limit, limits);
    return outcome;
  }
  std::vector<std::string> details;
  if (run.status != test_case.expected_status) {
    outcome.verdict = Verdict::WrongStatus;
    details.push_back("exit status " + std::to_string(run.status) + ", expected " +
                      std::to_string(test_case.expected_status));
  }
  if (auto difference = first_difference(test_case.expected_output, run.output,
                                         test_case.name + ".out", "output")) {
    // A wrong status found above keeps its verdict; the output difference then only adds to the
    // detail and the diff.
    if (outcome.verdict == Verdict::Passed) outcome.verdict = Verdict::WrongOutput;
    details.push_back("output differs at line " + std::to_string(difference->line));
    outcome.diff = std::move(difference->lines);
  }
  for (const std::string& detail : details) {
    outcome.detail += (outcome.detail.empty() ? "" : "; ") + detail;
  }
  return outcome;
}

// The program's reason wins when the case is malformed too. Without one the case must have
// `malformed` set, or the detail would end after the colon. Status, counters and time stay 0
// because nothing ran.
CaseOutcome unrun_case(const TestCase& test_case,
                       const std::optional<std::string>& unusable_program) {
  CaseOutcome outcome;
  outcome.name = test_case.name;
  outcome.expected_status = test_case.expected_status;
  if (unusable_program) {
    outcome.verdict = Verdict::UnusableProgram;
    outcome.detail = "the program " + *unusable_program;
  } else {
    outcome.verdict = Verdict::MalformedCase;
    outcome.detail = "malformed case: " + test_case.malformed.value_or("");
  }
  return outcome;
}
