#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/diagnostic.hpp"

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

// tacit-debug --check: reads the file and writes its diagnostics to standard error in
// the form compilers use, with colours on a terminal. Gives the exit status: 0 without
// errors, 1 with errors, 2 when the file cannot be read.
int check_program_file(const std::string& path, const CheckSettings& settings);
