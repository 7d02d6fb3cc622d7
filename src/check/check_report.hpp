#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/diagnostic.hpp"
#include "check/program_lines.hpp"

// The diagnostics in the form compilers write them, which editors read as locations:
//   FILE:LINE:COLUMN: error: TEXT [-Wname]
// then the source line with a caret under the column, and each note the same way.
// `colour` adds the terminal's colours.
std::string render_diagnostics(std::string_view path, const ProgramLines& lines,
                               const std::vector<Diagnostic>& diagnostics, bool colour);

// Whether standard error takes colours: a terminal, and no NO_COLOR in the environment.
bool standard_error_takes_colour();
