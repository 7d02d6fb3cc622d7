#pragma once

#include <string>
#include <string_view>

// Reads the program file and reports, without running it, each line that a run could
// trip on, as FILE:LINE: warning: TEXT on standard output, in line order. Gives the exit
// status: 0 when there is nothing to report, 1 otherwise.
int check_program(const std::string& path);

// The same on the program's text, named `path` in the report.
int check_program_text(std::string_view path, std::string text);
