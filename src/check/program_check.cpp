#include "check/program_check.hpp"

#include "check/check_findings.hpp"
#include "check/flow_check.hpp"
#include "check/layout_check.hpp"
#include "check/statement_check.hpp"
#include "program/loader.hpp"

std::vector<Diagnostic> check_program_lines(const ProgramLines& lines,
                                            const CheckSettings& settings) {
  Findings findings(settings);
  // The reader's own warning of an unknown mnemonic would repeat a finding, and a
  // language server's output is its protocol.
  bool was_muted = mute_warnings(true);
  std::vector<Function> functions = read_checking_layout(lines, lines.text(), findings);
  mute_warnings(was_muted);
  check_statements(functions, lines, findings);
  check_flow(functions, lines, findings);
  return findings.take();
}

std::vector<Diagnostic> check_program_text(std::string_view text, const CheckSettings& settings) {
  return check_program_lines(ProgramLines(std::string(text)), settings);
}
