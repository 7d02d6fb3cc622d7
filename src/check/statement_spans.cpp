/*
 * Turns the reader's layout of a line into 1-based column ranges with exclusive ends, and counts
 * the operands as spelled.
 */
#include "check/statement_spans.hpp"

#include <algorithm>

#include "program/characters.hpp"
#include "program/instruction_set.hpp"
#include "program/statement_reader.hpp"

StatementSpans statement_spans(std::string_view line, std::size_t line_number) {
  auto at = [&](std::size_t begin, std::size_t end) {
    return SourceRange{line_number, begin + 1, end + 1};
  };
  StatementLayout layout = lay_out_statement(line);
  StatementSpans spans;
  spans.line = at(0, line.size());
  spans.mnemonic = at(layout.mnemonic.begin, layout.mnemonic.end);
  // Operands default to an empty range just past the line's last character.
  spans.operands.fill(at(line.size(), line.size()));
  if (!layout.type) return spans;
  for (std::size_t i = 0; i < spans.operands.size(); ++i) {
    // Cutting the line at the operand's end keeps the skip from running into the next operand.
    std::size_t from =
        skip_whitespace(line.substr(0, layout.operands[i].end), layout.operands[i].begin);
    std::size_t to = layout.operands[i].end;
    while (to > from && is_whitespace(line[to - 1])) --to;
    spans.operands[i] = at(from, to);
  }
  std::string_view rest = line.substr(layout.mnemonic.end);
  // Words are counted by blanks, other forms by commas: "a,,b" gives 3, since an empty operand
  // between commas counts.
  if (info(*layout.type).form == OperandForm::Word) {
    for (std::size_t word = skip_whitespace(rest, 0); word < rest.size();
         word = skip_whitespace(rest, word_end(rest, word))) {
      ++spans.given;
    }
  } else if (skip_whitespace(rest, 0) != rest.size()) {
    spans.given = 1 + static_cast<std::size_t>(std::count(rest.begin(), rest.end(), ','));
  }
  return spans;
}
