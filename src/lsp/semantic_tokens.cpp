#include "lsp/semantic_tokens.hpp"

#include <cstdint>
#include <string_view>

#include "lsp/named_operands.hpp"

namespace {

// In the legend's order.
enum class TokenType : std::uint32_t {
  Function,
  Label,
  Variable,
  Parameter,
  Number,
  Keyword,
  Operator
};
using enum TokenType;
constexpr std::string_view token_types[] = {"function", "label",   "variable", "parameter",
                                            "number",   "keyword", "operator"};
constexpr std::uint32_t declaration = 1, vector_modifier = 2;
constexpr std::string_view token_modifiers[] = {"declaration", "vector"};

// A switch without a default, so that a new statement type must be given its family.
bool computes(StmtType type) {
  switch (type) {
    case StmtType::Copy:
    case StmtType::LoadElement:
    case StmtType::StoreElement:
    case StmtType::Add:
    case StmtType::Sub:
    case StmtType::Mul:
    case StmtType::Div:
    case StmtType::Mod:
    case StmtType::Less:
    case StmtType::LessEqual:
    case StmtType::NotEqual:
    case StmtType::Equal:
    case StmtType::GreaterEqual:
    case StmtType::Greater:
    case StmtType::Or:
    case StmtType::And:
    case StmtType::Not: return true;
    case StmtType::DeclareScalar:
    case StmtType::DeclareVector:
    case StmtType::ReadScalar:
    case StmtType::WriteScalar:
    case StmtType::ReadElement:
    case StmtType::WriteElement:
    case StmtType::Label:
    case StmtType::Goto:
    case StmtType::CondGoto:
    case StmtType::Param:
    case StmtType::Call:
    case StmtType::Ret: return false;
  }
  return false;
}

// Writes tokens as the protocol wants them: each from the one before.
class TokenWriter {
 public:
  TokenWriter(const Document& document, PositionEncoding encoding)
      : document_(document), encoding_(encoding) {}

  void add(std::size_t begin, std::size_t end, TokenType type, std::uint32_t modifiers = 0) {
    if (end <= begin) return;
    Position start = document_.position(begin, encoding_);
    Position stop = document_.position(end, encoding_);
    // A carriage return alone ends the editor's line inside the reader's: no token spans it.
    if (stop.line != start.line) return;
    const std::size_t line_delta = start.line - line_;
    const std::size_t character_delta =
        line_delta == 0 ? start.character - character_ : start.character;
    for (std::size_t value : {line_delta, character_delta, stop.character - start.character,
                              static_cast<std::size_t>(type), std::size_t{modifiers}}) {
      data_.push_back(value);
    }
    line_ = start.line;
    character_ = start.character;
  }

  nlohmann::json take() { return {{"data", std::move(data_)}}; }

 private:
  const Document& document_;
  PositionEncoding encoding_;
  std::size_t line_ = 0;
  std::size_t character_ = 0;
  std::vector<std::size_t> data_;
};

TokenType operand_type(const NamedOperand& operand) {
  switch (operand.kind) {
    case NameAt::Function: return TokenType::Function;
    case NameAt::Label: return Label;
    case NameAt::Scalar:
      return operand.reference.kind == NameReference::Parameter ? Parameter : Variable;
    case NameAt::Vector: return Variable;
    case NameAt::Count:
    case NameAt::Number:
    case NameAt::Nothing:
    case NameAt::Mnemonic: break;
  }
  return Number;
}

// The word of the end line, when the block has one.
void add_end_line(TokenWriter& tokens, std::string_view text, const FunctionSite& function) {
  if (!function.ended || function.end <= function.header_begin) return;
  std::size_t line_end = function.end - (text[function.end - 1] == '\n' ? 1 : 0);
  std::size_t line_begin = text.rfind('\n', line_end == 0 ? 0 : line_end - 1);
  line_begin = line_begin == std::string_view::npos ? 0 : line_begin + 1;
  std::size_t word = text.find_first_not_of(" \t", line_begin);
  if (word < line_end) tokens.add(word, std::min(line_end, word + 7), Keyword);
}

}  // namespace

nlohmann::json semantic_tokens_legend() {
  return {{"tokenTypes", token_types}, {"tokenModifiers", token_modifiers}};
}

nlohmann::json semantic_tokens(const Document& document, const ProgramOutline& outline,
                               PositionEncoding encoding) {
  TokenWriter tokens(document, encoding);
  for (const FunctionSite& function : outline.functions) {
    tokens.add(function.header_begin, function.header_begin + 4, Keyword);
    tokens.add(function.name_begin, function.name_begin + function.name.size(), TokenType::Function,
               declaration);
    for (const StatementSite& site : function.statements) {
      StatementLayout layout = lay_out_statement(site.line);
      if (!layout.type) continue;
      tokens.add(site.line_begin + layout.mnemonic.begin, site.line_begin + layout.mnemonic.end,
                 computes(*layout.type) ? Operator : Keyword);
      each_operand(function, site, [&](const NamedOperand& operand) {
        std::uint32_t modifiers = operand.defines ? declaration : 0u;
        if (operand.kind == NameAt::Vector) modifiers |= vector_modifier;
        tokens.add(operand.span.begin, operand.span.end, operand_type(operand), modifiers);
      });
    }
    add_end_line(tokens, document.text(), function);
  }
  return tokens.take();
}
