/*
 * Turns the outline into the number stream that editors use for colouring. semantic_tokens walks
 * blocks and statements in text order and passes each word to a TokenWriter, which drops those out
 * of range and encodes the rest relative to the token written before. That encoding depends on the
 * order of the calls: header, name, then mnemonic and operands line by line, and the end line
 * last. semantic_tokens_edits compares two such streams as plain numbers.
 */
#include "lsp/semantic_tokens.hpp"

#include <algorithm>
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
// Tokens carry the index into this list, so a new type takes the same position here as in the
// enum.
constexpr std::string_view token_types[] = {"function", "label",   "variable", "parameter",
                                            "number",   "keyword", "operator"};
// Bits, not indices: bit 0 stands for the first modifier name and bit 1 for the second. A vector's
// declaration carries both, 3.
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
  // Only the tokens that overlap the bytes from `from` to `to` are written.
  TokenWriter(const Document& document, PositionEncoding encoding, std::size_t from, std::size_t to)
      : document_(document), encoding_(encoding), from_(from), to_(to) {}

  void add(std::size_t begin, std::size_t end, TokenType type, std::uint32_t modifiers = 0) {
    // Empty words are dropped here, so callers may pass an operand that has no text. A word that
    // only touches an end of the range is kept.
    if (end <= begin || end < from_ || begin > to_) return;
    // Tokens come in text order, most on the line of the one before: its start is kept.
    if (begin < line_begin_ || begin >= next_line_begin_) {
      line_ = document_.position(begin, encoding_).line;
      line_begin_ = document_.line_begin(line_);
      next_line_begin_ = document_.line_begin(line_ + 1);
      if (next_line_begin_ == line_begin_) ++next_line_begin_;  // the last line
    }
    // A carriage return alone ends the editor's line inside the reader's: no token spans it.
    if (end > next_line_begin_) return;
    // Counted in the units of the client's encoding, not in bytes; the two differ after a
    // character outside ASCII.
    const std::size_t character = document_.units(line_begin_, begin, encoding_);
    const std::size_t line_delta = line_ - last_line_;
    const std::size_t character_delta = line_delta == 0 ? character - last_character_ : character;
    for (std::size_t value : {line_delta, character_delta, document_.units(begin, end, encoding_),
                              static_cast<std::size_t>(type), std::size_t{modifiers}}) {
      data_.push_back(static_cast<std::uint32_t>(value));
    }
    // Reached only for tokens that are written: a dropped one must not move the point the next is
    // measured from.
    last_line_ = line_;
    last_character_ = character;
  }

  std::vector<std::uint32_t> take() { return std::move(data_); }

 private:
  const Document& document_;
  PositionEncoding encoding_;
  std::size_t from_;
  std::size_t to_;
  std::size_t line_ = 0;  // the line of the last token, and where it and the next begin
  // Starts past next_line_begin_, a range that holds no offset, so the first token looks its line
  // up.
  std::size_t line_begin_ = 1;
  std::size_t next_line_begin_ = 0;
  std::size_t last_line_ = 0;
  std::size_t last_character_ = 0;
  std::vector<std::uint32_t> data_;
};

// A $k counts as a parameter only while no declaration gives it another meaning; the reference has
// settled that.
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
  // An unended block has no end line to mark. The second test also keeps the index end - 1 below
  // from wrapping at 0.
  if (!function.ended || function.end <= function.header_begin) return;
  std::size_t line_end = function.end - (text[function.end - 1] == '\n' ? 1 : 0);
  // Searches back from the line's last byte for the line feed before it; with none, the line
  // begins the text.
  std::size_t line_begin = text.rfind('\n', line_end == 0 ? 0 : line_end - 1);
  line_begin = line_begin == std::string_view::npos ? 0 : line_begin + 1;
  std::size_t word = text.find_first_not_of(" \t", line_begin);
  // With nothing but blanks the search runs past the line and no token is added. The word is cut
  // at the line's end if it is shorter than seven bytes.
  if (word < line_end) tokens.add(word, std::min(line_end, word + 7), Keyword);
}

}  // namespace

nlohmann::json semantic_tokens_legend() {
  return {{"tokenTypes", token_types}, {"tokenModifiers", token_modifiers}};
}

std::vector<std::uint32_t> semantic_tokens(const Document& document, const ProgramOutline& outline,
                                           PositionEncoding encoding, std::size_t from,
                                           std::size_t to) {
  TokenWriter tokens(document, encoding, from, to);
  for (const FunctionSite& function : outline.functions) {
    if (function.end < from) continue;
    // Later blocks begin further on still, so the walk can stop.
    if (function.header_begin > to) break;
    tokens.add(function.header_begin, function.header_begin + 4, Keyword);
    tokens.add(function.name_begin, function.name_begin + function.name.size(), TokenType::Function,
               declaration);
    // Built once for the block, since each call to names() goes through all its statements.
    const FunctionNames names = function.names();
    for (const StatementSite& site : function.statements) {
      if (site.line_begin + site.line.size() < from) continue;
      if (site.line_begin > to) break;
      StatementLayout layout = lay_out_statement(site.line);
      // A line with no known mnemonic gets no token, not even for its operands.
      if (!layout.type) continue;
      tokens.add(site.line_begin + layout.mnemonic.begin, site.line_begin + layout.mnemonic.end,
                 computes(*layout.type) ? Operator : Keyword);
      each_operand(names, site, [&](const NamedOperand& operand) {
        std::uint32_t modifiers = operand.defines ? declaration : 0u;
        if (operand.kind == NameAt::Vector) modifiers |= vector_modifier;
        tokens.add(operand.span.begin, operand.span.end, operand_type(operand), modifiers);
      });
    }
    // Comes after the statements to keep text order. When the loop above stopped early, the writer
    // drops this word if it lies past the range.
    add_end_line(tokens, document.text(), function);
  }
  return tokens.take();
}

// Trims the common front, then the common back, and replaces what lies between. From 1 2 3 4 5 to
// 1 2 9 5 the front is 2 and the back 1, so the edit starts at 2, deletes 2 numbers and inserts 9.
nlohmann::json semantic_tokens_edits(const std::vector<std::uint32_t>& before,
                                     const std::vector<std::uint32_t>& after) {
  auto [front_before, front_after] =
      std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (front_before == before.end() && front_after == after.end()) return nlohmann::json::array();
  const std::size_t front = static_cast<std::size_t>(front_before - before.begin());
  // The shared back may not reach into the shared front.
  const std::size_t most = std::min(before.size(), after.size()) - front;
  // From 7 7 to 7 7 7 the front takes 2 and leaves most at 0, so one 7 is inserted at 2. Without
  // that bound the back would count the same numbers again and deleteCount would wrap below zero.
  std::size_t back = 0;
  while (back < most && before[before.size() - 1 - back] == after[after.size() - 1 - back]) ++back;
  return nlohmann::json::array(
      {{{"start", front},
        {"deleteCount", before.size() - front - back},
        {"data", std::vector<std::uint32_t>(after.begin() + static_cast<std::ptrdiff_t>(front),
                                            after.end() - static_cast<std::ptrdiff_t>(back))}}});
}
