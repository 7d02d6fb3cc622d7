#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/diagnostic.hpp"
#include "check/program_lines.hpp"

// The checker of tacit programs: what tacit-debug --check reports and what the language
// server shows. To call it on a program's text (an editor's buffer, say):
//
//   CheckSettings settings;  // every kind on; settings.silenced, warnings_are_errors
//   std::vector<Diagnostic> found = check_program_text(text, settings);
//
// It reads nothing but `text`, writes nothing and keeps no state between calls, so it
// may run on every change of a buffer; its work grows about linearly with the text. The
// diagnostics come sorted by position.

std::vector<Diagnostic> check_program_text(std::string_view text,
                                           const CheckSettings& settings = {});

// The same for the lines of a file already read, for a caller that quotes them.
std::vector<Diagnostic> check_program_lines(const ProgramLines& lines,
                                            const CheckSettings& settings = {});
