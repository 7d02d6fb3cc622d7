#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/function.hpp"

// Every function block of the program text, in order, with one empty nameless record
// for each stray word.
std::vector<Function> read_functions(std::string_view text);

// The whole program file, read in one go. Reports a file that cannot be read.
std::string read_program_file(const std::string& path);

// The same into `text`, giving the error number instead of reporting it; 0 when read.
int read_program_file(const std::string& path, std::string& text);
// What is left to read of an open file (standard input, say), added to `text`; gives the
// error number, 0 when read to its end.
int read_program_stream(int fd, std::string& text);
