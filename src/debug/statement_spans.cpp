/*
 * Turns offsets into a statement line into ranges of columns counted from 1, with an exclusive
 * end. Both functions begin with the first word and with empty operand ranges at the end of the
 * line; statement_spans then fills in the operands that the line has, splitting by words or by
 * commas.
 */
#include "debug/statement_spans.hpp"

#include "program/characters.hpp"

namespace {

struct Spanner {
  std::string_view line;
  std::size_t number;

  SourceRange at(std::size_t begin, std::size_t end) const { return {number, begin + 1, end + 1}; }

  // The text of [begin, end) without the whitespace around it.
  SourceRange trimmed(std::size_t begin, std::size_t end) const {
    // Cutting the line at `end` keeps the skip inside the range: an all-blank operand gives an
    // empty range at `end`.
    std::size_t from = skip_whitespace(line.substr(0, end), begin);
    std::size_t to = end;
    while (to > from && is_whitespace(line[to - 1])) --to;
    return at(from, to);
  }
};

}  // namespace

StatementSpans unknown_statement_spans(std::string_view line, std::size_t line_number) {
  Spanner spanner{line, line_number};
  StatementSpans spans;
  std::size_t start = skip_whitespace(line, 0);
  std::size_t end = word_end(line, start);
  spans.line = spanner.at(0, line.size());
  spans.mnemonic = spanner.at(start, end);
  spans.operands.fill(spanner.at(line.size(), line.size()));
  return spans;
}

StatementSpans statement_spans(std::string_view line, std::size_t line_number, OperandForm form) {
  Spanner spanner{line, line_number};
  StatementSpans spans = unknown_statement_spans(line, line_number);
  std::size_t at = spans.mnemonic.end_column - 1;
  if (form == OperandForm::Word) {
    for (at = skip_whitespace(line, at); at < line.size(); at = skip_whitespace(line, word_end(line, at))) {
      if (spans.given == 0) spans.operands[0] = spanner.at(at, word_end(line, at));
      ++spans.given;
    }
    return spans;
  }
  const std::size_t last = form == OperandForm::TwoOperands ? 1 : 2;
  if (skip_whitespace(line, at) == line.size()) return spans;
  for (std::size_t operand = 0;; ++operand) {
    std::size_t comma = line.find(',', at);
    std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    ++spans.given;
    // The last operand takes every later comma.
    if (operand == last) end = line.size();
    // Further operands are counted in `given` but get no range: after a mnemonic, "a,b,c" in the
    // two-operand form gives "a" and "b,c" with `given` 3.
    if (operand <= last) spans.operands[operand] = spanner.trimmed(at, end);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return spans;
}
