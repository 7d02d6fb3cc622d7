#include "program/statement_reader.hpp"

#include <string>

#include "console/messages.hpp"
#include "program/characters.hpp"
#include "program/instruction_set.hpp"
#include "program/trim_whitespace.hpp"

namespace {

// Inline, so that the reader's own pass over every line pays no call and no copy.
inline void lay_out(std::string_view line, StatementLayout& layout) {
  std::size_t start = skip_whitespace(line, 0);
  layout.mnemonic = {start, word_end(line, start)};
  layout.type = find_mnemonic(line.substr(start, layout.mnemonic.end - start));
  if (!layout.type) return;
  // The whitespace that ends the mnemonic belongs to the first operand.
  std::size_t at = layout.mnemonic.end;
  layout.operands.fill({line.size(), line.size()});
  switch (info(*layout.type).form) {
    case OperandForm::Word: {
      std::size_t from = skip_whitespace(line, at);
      layout.operands[0] = {from, word_end(line, from)};
      return;
    }
    case OperandForm::TwoOperands:
    case OperandForm::ThreeOperands: {
      // Every operand but the last ends at a comma; the last takes the rest of the line.
      std::size_t last = info(*layout.type).form == OperandForm::TwoOperands ? 1 : 2;
      for (std::size_t operand = 0; operand < last && at < line.size(); ++operand) {
        std::size_t comma = line.find(',', at);
        if (comma == std::string_view::npos) {
          layout.operands[operand] = {at, line.size()};
          return;
        }
        layout.operands[operand] = {at, comma};
        ++layout.separators;
        at = comma + 1;
      }
      layout.operands[last] = {at, line.size()};
      return;
    }
  }
}

}  // namespace

StatementLayout lay_out_statement(std::string_view line) {
  StatementLayout layout;
  lay_out(line, layout);
  return layout;
}

void read_statement(std::string_view line, Stmt& stmt) {
  StatementLayout layout;
  lay_out(line, layout);
  if (!layout.type) {
    warn(Message::UnrecognizedMnemonic,
         {line.substr(layout.mnemonic.begin, layout.mnemonic.end - layout.mnemonic.begin)});
    return;
  }
  std::string* operands[] = {&stmt.operand1, &stmt.operand2, &stmt.operand3};
  const OperandForm form = info(*layout.type).form;
  // Only the operands the line wrote: the others stay empty.
  const std::size_t written = form == OperandForm::Word ? 1 : layout.separators + 1;
  for (std::size_t i = 0; i < written; ++i) {
    const LineSpan& span = layout.operands[i];
    if (span.begin == span.end) continue;
    operands[i]->assign(line.substr(span.begin, span.end - span.begin));
    if (form != OperandForm::Word) trim_whitespace(*operands[i]);
  }
  stmt.type = *layout.type;
}

std::istream& operator>>(std::istream& in, Stmt& stmt) {
  std::string line;
  std::getline(in, line);
  read_statement(line, stmt);
  return in;
}
