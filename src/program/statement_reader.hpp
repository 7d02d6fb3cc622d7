#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>

#include "program/stmt.hpp"

// A stretch of a line, by offsets: [begin, end).
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Where the parts of a statement line stand, before the spaces are removed from the
// operands: what tools that point into the text (an editor's) need beside the statement.
struct StatementLayout {
  LineSpan mnemonic;
  std::optional<StmtType> type;  // empty: the mnemonic is unknown, no operands are read
  // The text each operand is taken from; empty spans at the end of the line where the
  // line gives none. In the word form only the first is used.
  std::array<LineSpan, 3> operands;
  // The commas that ended an operand (0 to 2): how many operands the line wrote.
  std::size_t separators = 0;
};

StatementLayout lay_out_statement(std::string_view line);

// Sorts one line (without its line feed) into a statement type and its operands. A line
// whose first word is no mnemonic is reported at once and leaves `stmt` untouched.
void read_statement(std::string_view line, Stmt& stmt);

// Consumes exactly one line of `in` and reads it as above.
std::istream& operator>>(std::istream& in, Stmt& stmt);
