#pragma once

#include <string>
#include <vector>

#include "check/diagnostic.hpp"

// tacit-debug --check: reads each file ("-": standard input, named <stdin>) and writes
// its diagnostics to standard error in the form compilers use, with colours on a
// terminal, file after file in the order given, then one line that counts them all
// ("1 warning and 2 errors generated."), none when there are none. Many files are
// checked side by side. Gives the exit status: 2 when a file cannot be read, else 1
// with errors, else 0.
int check_program_files(const std::vector<std::string>& paths, const CheckSettings& settings);
