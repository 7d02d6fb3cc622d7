#include "lsp/check_diagnostics.hpp"

#include <string>

#include "debug/check_findings.hpp"
#include "debug/layout_check.hpp"
#include "debug/program_lines.hpp"
#include "debug/statement_check.hpp"
#include "lsp/text_range.hpp"
#include "program/characters.hpp"

namespace {

constexpr int severity_warning = 2;

nlohmann::json range_of_line(const Document& document, std::size_t line, PositionEncoding encoding) {
  std::size_t begin = document.reader_line_start(line);
  std::size_t end = document.reader_line_start(line + 1);
  std::string_view text = std::string_view(document.text()).substr(begin, end - begin);
  if (text.ends_with('\n')) text.remove_suffix(1);
  // From the first word to the end of the line: the whole statement is at fault.
  std::size_t first = skip_whitespace(text, 0);
  if (first == text.size()) first = 0;
  return range_json(document, begin + first, begin + text.size(), encoding);
}

}  // namespace

nlohmann::json check_diagnostics(const Document& document, PositionEncoding encoding) {
  ProgramLines lines(document.text());
  Findings findings;
  std::vector<Function> functions = read_checking_layout(lines, lines.text(), findings);
  check_statements(functions, lines, findings);
  nlohmann::json diagnostics = nlohmann::json::array();
  for (const Findings::Finding& finding : findings.all()) {
    std::string text = compose(finding.message, {"", std::to_string(finding.line), finding.args[0],
                                                 finding.args[1], finding.args[2], finding.args[3]});
    constexpr std::string_view severity = "warning: ";
    text.erase(0, text.find(severity) + severity.size());
    diagnostics.push_back({{"range", range_of_line(document, finding.line, encoding)},
                           {"severity", severity_warning},
                           {"source", "tacit"},
                           {"message", text}});
  }
  return diagnostics;
}
