/*
 * Checks a program without running it: the layout reader and then the statement check add to one
 * set of findings, which is written once, after both are through.
 */
#include "debug/program_check.hpp"

#include <utility>

#include "console/messages.hpp"
#include "debug/check_findings.hpp"
#include "debug/layout_check.hpp"
#include "debug/program_lines.hpp"
#include "debug/statement_check.hpp"
#include "program/loader.hpp"

int check_program(const std::string& path) { return check_program_text(path, read_program_file(path)); }

int check_program_text(std::string_view path, std::string text) {
  // The text is moved in here and is read through `lines` afterwards.
  ProgramLines lines(std::move(text));
  Findings findings;
  // The reader's own warning of an unknown mnemonic would repeat a finding.
  mute_warnings(true);
  std::vector<Function> functions = read_checking_layout(lines, lines.text(), findings);
  mute_warnings(false);
  check_statements(functions, lines, findings);
  findings.write(path);
  return findings.empty() ? 0 : 1;
}
