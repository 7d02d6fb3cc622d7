/*
 * Writes a batch as JSON lines, walking the programs and then their cases in the report's order.
 * Names go through shown_bytes before json quotes them, so the quoting itself adds only
 * backslashes.
 */
#include "batch/json_report.hpp"

#include <iomanip>

#include "batch/shown_bytes.hpp"

namespace {

// Text made safe by shown_bytes (no control characters, valid UTF-8), as a JSON string.
std::string json(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // After shown_bytes only these two need escaping: its \x0a becomes \\x0a, which a JSON reader
    // turns back into \x0a.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string limit_value(const std::optional<tacit::Limit>& limit) {
  return limit ? json(std::string(tacit::limit_name(*limit))) : "null";
}

}  // namespace

void write_json_report(std::ostream& out, const BatchReport& report) {
  // Holds for the seconds below and stays set on the stream: 0.00001234 prints as 0.000012, not
  // 1.234e-05.
  out << std::fixed << std::setprecision(6);
  for (const ProgramOutcome& program : report.programs) {
    for (const CaseOutcome& outcome : program.cases) {
      out << "{\"program\":" << json(shown_bytes(program.file.name))
          << ",\"case\":" << json(shown_bytes(outcome.name))
          << ",\"verdict\":" << json(std::string(verdict_name(outcome.verdict)))
          << ",\"passed\":" << (outcome.verdict == Verdict::Passed ? "true" : "false")
          << ",\"detail\":" << json(outcome.detail) << ",\"diff\":[";
      for (std::size_t i = 0; i < outcome.diff.size(); ++i) {
        // The comma goes before each line but the first, so an empty diff gives [].
        out << (i == 0 ? "" : ",") << json(outcome.diff[i]);
      }
      out << "],\"status\":" << outcome.status << ",\"expected_status\":" << outcome.expected_status
          << ",\"limit\":" << limit_value(outcome.limit)
          << ",\"message\":" << (outcome.message ? json(*outcome.message) : "null")
          << ",\"statements\":" << outcome.statements << ",\"calls\":" << outcome.calls
          << ",\"deepest\":" << outcome.deepest << ",\"seconds\":" << outcome.seconds << "}\n";
    }
  }
}
