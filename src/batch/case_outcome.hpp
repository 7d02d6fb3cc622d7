#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/case_suite.hpp"
#include "tacit/tacit.hpp"

enum class Verdict : std::uint8_t {
  Passed,
  WrongOutput,      // the output differs, the status is the one expected
  WrongStatus,      // the status differs (and perhaps the output)
  Limit,            // a limit ended the run, whatever it wrote
  MalformedCase,    // the case's files cannot be used; the program was not run
  UnusableProgram,  // the program's file cannot be read or is not text
};
// "passed", "wrong-output", "wrong-status", "limit", "malformed-case", "unusable-program".
std::string_view verdict_name(Verdict verdict);
// A malformed case or an unusable program fails through no run of the program.
bool is_error(Verdict verdict);

// One case's result, as every report shows it.
struct CaseOutcome {
  std::string name;
  Verdict verdict = Verdict::Passed;
  std::string detail;             // what failed, shown: "exit status 1, expected 0"
  std::vector<std::string> diff;  // the first difference of the output, when it differs
  int status = 0;                 // of the run; 0 when there was none
  int expected_status = 0;
  std::optional<tacit::Limit> limit;
  std::optional<std::string> message;  // the line that ended the run, shown
  std::uint64_t statements = 0;
  std::uint64_t calls = 0;
  std::uint32_t deepest = 0;  // frames at once, main's included
  double seconds = 0;         // the run's wall time
};

// `limits` are those the run had, for the words of the one that ended it.
CaseOutcome judge_run(const TestCase& test_case, const tacit::RunResult& run, double seconds,
                      const tacit::Limits& limits);
// A case that fails unrun: malformed, or (with `unusable_program`) for its program.
CaseOutcome unrun_case(const TestCase& test_case,
                       const std::optional<std::string>& unusable_program = std::nullopt);
