#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "check/diagnostic.hpp"

// Where the parts of a statement line stand, as the reader lays them out, in the form of
// diagnostics: what a diagnostic points at.
struct StatementSpans {
  SourceRange line;      // the whole line
  SourceRange mnemonic;  // the first word
  // Each operand without the blanks around it; one the line leaves out, or a line of no
  // known mnemonic, gets an empty range where it would stand.
  std::array<SourceRange, 3> operands;
  std::size_t given = 0;  // how many operands the line spells, extra ones included
};

StatementSpans statement_spans(std::string_view line, std::size_t line_number);
