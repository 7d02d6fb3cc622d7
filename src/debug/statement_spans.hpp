#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "debug/diagnostic.hpp"
#include "program/instruction_set.hpp"

// Where the parts of a statement line stand, split as the statement reader splits it,
// so that a diagnostic can point at the operand it is about.
struct StatementSpans {
  SourceRange line;      // the whole line
  SourceRange mnemonic;
  // An operand the line leaves out gets an empty range where it would stand.
  std::array<SourceRange, 3> operands;
  std::size_t given = 0;  // how many operands the line spells, extra ones included
};

StatementSpans statement_spans(std::string_view line, std::size_t line_number, OperandForm form);

// The spans of a line without a known mnemonic: its first word and the whole line.
StatementSpans unknown_statement_spans(std::string_view line, std::size_t line_number);
