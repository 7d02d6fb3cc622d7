/*
 * Writes a batch as TAP: the plan, then one numbered point per case. Failure lines, grade table
 * and summary go out behind a #, so a TAP reader does not take them for points.
 */
#include "batch/tap_report.hpp"

#include "batch/text_report.hpp"

namespace {

// A # in a description would start a directive (# SKIP, # TODO).
std::string description(const std::string& name) {
  std::string escaped;
  for (const char c : name) {
    // The backslash is escaped too, so one in a name is not read as escaping what follows.
    if (c == '#' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

void write_tap_report(std::ostream& out, const BatchReport& report) {
  out << "TAP version 13\n1.." << report.cases() << '\n';
  // Runs on across programs, since the plan 1..N covers the whole report.
  std::size_t point = 0;
  for (const ProgramOutcome& program : report.programs) {
    for (const CaseOutcome& outcome : program.cases) {
      const bool passed = outcome.verdict == Verdict::Passed;
      out << (passed ? "ok " : "not ok ") << ++point << " - "
          << description(report.point_name(program, outcome)) << '\n';
      if (passed) continue;
      for (const std::string& line : failure_lines(outcome)) out << "# " << line << '\n';
    }
  }
  if (report.graded) {
    for (const std::string& line : grade_table(report)) out << "# " << line << '\n';
  }
  out << "# " << report.summary() << '\n';
}
