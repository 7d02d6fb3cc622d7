#include "program/statement_reader.hpp"

#include <string>

#include "console/messages.hpp"
#include "program/characters.hpp"
#include "program/instruction_set.hpp"
#include "program/trim_whitespace.hpp"

namespace {

// Takes the text up to the next comma (consumed) or to the end; spaces removed.
std::string take_until_comma(std::string_view& rest) {
  std::size_t comma = rest.find(',');
  std::string operand(rest.substr(0, comma));
  rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  trim_whitespace(operand);
  return operand;
}

std::string take_rest(std::string_view rest) {
  std::string operand(rest);
  trim_whitespace(operand);
  return operand;
}

}  // namespace

void read_statement(std::string_view line, Stmt& stmt) {
  std::size_t start = skip_whitespace(line, 0);
  std::size_t end = word_end(line, start);
  std::string_view mnemonic = line.substr(start, end - start);
  std::optional<StmtType> type = find_mnemonic(mnemonic);
  if (!type) {
    warn(Message::UnrecognizedMnemonic, {mnemonic});
    return;
  }
  // The whitespace that ends the mnemonic belongs to the first operand.
  std::string_view rest = line.substr(end);
  switch (info(*type).form) {
    case OperandForm::Word: {
      std::size_t from = skip_whitespace(rest, 0);
      stmt.operand1 = rest.substr(from, word_end(rest, from) - from);
      break;
    }
    case OperandForm::TwoOperands:
      stmt.operand1 = take_until_comma(rest);
      stmt.operand2 = take_rest(rest);
      break;
    case OperandForm::ThreeOperands:
      stmt.operand1 = take_until_comma(rest);
      stmt.operand2 = take_until_comma(rest);
      stmt.operand3 = take_rest(rest);
      break;
  }
  stmt.type = *type;
}

std::istream& operator>>(std::istream& in, Stmt& stmt) {
  std::string line;
  std::getline(in, line);
  read_statement(line, stmt);
  return in;
}
