#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "program/function.hpp"

// The code that tacit runs for each function of a program, as translation makes it, one
// line an instruction: its index, its statement's line, its opcode and its fields by
// what they hold (names, constants, labels, functions). The program does not run. A
// change to the translation shows as a change of listing.
std::string code_listing(const std::vector<Function>& functions);

// tacit-debug --listing: the listing of the program file on standard output. Gives the
// exit status, 0.
int list_program_file(const std::string& path);
