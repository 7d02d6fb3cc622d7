/*
 * Writes a batch as nested JUnit elements: testsuites, a testsuite for each program, a testcase
 * for each case. The totals stand in the opening tags, so the cases are counted before they are
 * written: once over the whole report, then once more for each program. Names pass through
 * shown_bytes and then xml, in that order.
 */
#include "batch/junit_report.hpp"

#include <iomanip>
#include <sstream>

#include "batch/shown_bytes.hpp"

namespace {

// Text made safe by shown_bytes, escaped for an attribute or an element's text.
std::string xml(const std::string& text) {
  // The input is read in one pass, so the ampersand of an entity just written is not escaped
  // again.
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Uses a stream of its own, so the report's stream keeps its number format.
std::string time_text(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(6) << seconds;
  return text.str();
}

struct Counts {
  std::size_t tests = 0, failures = 0, errors = 0;
  double seconds = 0;
  void add(const CaseOutcome& outcome) {
    ++tests;
    // The conditional yields one of the two counters itself, so an outcome that did not pass
    // raises exactly one of them, and tests stays equal to passed plus failures plus errors.
    if (outcome.verdict != Verdict::Passed) ++(is_error(outcome.verdict) ? errors : failures);
    seconds += outcome.seconds;
  }
  std::string attributes() const {
    return "tests=\"" + std::to_string(tests) + "\" failures=\"" + std::to_string(failures) +
           "\" errors=\"" + std::to_string(errors) + "\" time=\"" + time_text(seconds) + "\"";
  }
};

Counts counts_of(const ProgramOutcome& program) {
  Counts counts;
  for (const CaseOutcome& outcome : program.cases) counts.add(outcome);
  return counts;
}

void write_case(std::ostream& out, const ProgramOutcome& program, const CaseOutcome& outcome) {
  const std::string program_name = xml(shown_bytes(program.file.name));
  out << "    <testcase name=\"" << xml(shown_bytes(outcome.name)) << "\" classname=\""
      << program_name << "\" time=\"" << time_text(outcome.seconds) << "\"";
  if (outcome.verdict == Verdict::Passed) {
    // A passed case has no child element, so its tag closes itself.
    out << "/>\n";
    return;
  }
  const char* element = is_error(outcome.verdict) ? "error" : "failure";
  out << ">\n      <" << element << " type=\"" << verdict_name(outcome.verdict) << "\" message=\""
      << xml(outcome.detail) << "\">";
  for (const std::string& line : outcome.diff) out << xml(line) << '\n';
  out << "</" << element << ">\n    </testcase>\n";
}

}  // namespace

void write_junit_report(std::ostream& out, const BatchReport& report) {
  Counts all;
  for (const ProgramOutcome& program : report.programs) {
    for (const CaseOutcome& outcome : program.cases) all.add(outcome);
  }
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<testsuites name=\"tacit-test\" " << all.attributes() << ">\n";
  for (const ProgramOutcome& program : report.programs) {
    out << "  <testsuite name=\"" << xml(shown_bytes(program.file.name)) << "\" "
        << counts_of(program).attributes() << ">\n";
    for (const CaseOutcome& outcome : program.cases) write_case(out, program, outcome);
    out << "  </testsuite>\n";
  }
  out << "</testsuites>\n";
}
