#include "check/program_check.hpp"

#include <cstring>
#include <utility>

#include "check/check_findings.hpp"
#include "check/check_messages.hpp"
#include "check/check_report.hpp"
#include "check/flow_check.hpp"
#include "check/layout_check.hpp"
#include "check/program_lines.hpp"
#include "check/statement_check.hpp"
#include "program/loader.hpp"

namespace {

std::vector<Diagnostic> check_lines(const ProgramLines& lines, const CheckSettings& settings) {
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

}  // namespace

std::vector<Diagnostic> check_program_text(std::string_view text, const CheckSettings& settings) {
  return check_lines(ProgramLines(std::string(text)), settings);
}

int check_program_file(const std::string& path, const CheckSettings& settings) {
  std::string text;
  if (int error = read_program_file(path, text); error != 0) {
    fail(CheckMessage::CannotOpen, {path, std::strerror(error)});
  }
  ProgramLines lines(std::move(text));
  std::vector<Diagnostic> diagnostics = check_lines(lines, settings);
  if (!diagnostics.empty()) {
    warn(CheckMessage::Report,
         {render_diagnostics(path, lines, diagnostics, standard_error_takes_colour())});
  }
  for (const Diagnostic& diagnostic : diagnostics) {
    if (diagnostic.severity == Severity::Error) return 1;
  }
  return 0;
}
