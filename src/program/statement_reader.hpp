#pragma once

#include <istream>
#include <string_view>

#include "program/stmt.hpp"

// Sorts one line (without its line feed) into a statement type and its operands. A line
// whose first word is no mnemonic is reported at once and leaves `stmt` untouched.
void read_statement(std::string_view line, Stmt& stmt);

// Consumes exactly one line of `in` and reads it as above.
std::istream& operator>>(std::istream& in, Stmt& stmt);
