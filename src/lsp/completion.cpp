/*
 * Works out from the text between the line's start and the cursor what may be written there. While
 * the first word is being typed it offers the mnemonics, or only func outside a function. After a
 * known mnemonic inside a function it finds which operand the cursor is in, and the role of that
 * operand decides which names are offered. Completing gathers the items along with the range they
 * replace, so word_begin has to be set before an item is added.
 */
#include "lsp/completion.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "lsp/statement_help.hpp"
#include "lsp/text_range.hpp"
#include "program/characters.hpp"
#include "program/instruction_set.hpp"

namespace {

// The protocol's CompletionItemKind numbers.
constexpr int function_kind = 3;
constexpr int variable_kind = 6;
constexpr int keyword_kind = 14;
constexpr int reference_kind = 18;

// Each item computes its range at the moment it is added, so moving word_begin later does not
// affect items already there. The document is held by reference and must outlive this.
struct Completing {
  const Document& document;
  std::size_t word_begin;  // what the items replace: from here to the cursor
  std::size_t offset;
  PositionEncoding encoding;
  // Starts as an array so that finding nothing yields an empty list rather than null.
  nlohmann::json items = nlohmann::json::array();

  void add(const std::string& label, int kind, const std::string& detail = {},
           const std::string& documentation = {}) {
    nlohmann::json item = {
        {"label", label},
        {"kind", kind},
        {"textEdit",
         {{"range", range_json(document, word_begin, offset, encoding)}, {"newText", label}}}};
    if (!detail.empty()) item["detail"] = detail;
    if (!documentation.empty())
      item["documentation"] = {{"kind", "markdown"}, {"value", documentation}};
    items.push_back(std::move(item));
  }
};

// The names the statements of `function` make with `type` (labels, declarations), once each.
std::set<std::string> names_made(const FunctionSite* function, StmtType type) {
  std::set<std::string> names;
  if (!function) return names;
  for (const StatementSite& site : function->statements) {
    if (site.type != type) continue;
    Stmt stmt = site.statement();
    if (!stmt.operand1.empty()) names.insert(std::move(stmt.operand1));
  }
  return names;
}

void complete_operand(Completing& completing, const ProgramOutline& outline,
                      const FunctionSite* function, OperandRole role) {
  switch (role) {
    case OperandRole::JumpTarget:
      for (const std::string& label : names_made(function, StmtType::Label)) {
        completing.add(label, reference_kind, "label");
      }
      break;
    case OperandRole::FunctionName: {
      std::set<std::string> names;
      for (const FunctionSite& site : outline.functions) {
        // Sites not marked as ended are passed over; the set merges functions that share a name
        // and sorts the rest.
        if (site.ended) names.insert(site.name);
      }
      for (const std::string& name : names) completing.add(name, function_kind, "function");
      break;
    }
    case OperandRole::ScalarName:
    case OperandRole::Value:
      for (const std::string& name : names_made(function, StmtType::DeclareScalar)) {
        completing.add(name, variable_kind, "scalar");
      }
      break;
    case OperandRole::VectorName:
      for (const std::string& name : names_made(function, StmtType::DeclareVector)) {
        completing.add(name, variable_kind, "vector");
      }
      break;
    case OperandRole::Count:
    case OperandRole::LabelName:
    case OperandRole::Unused: break;
  }
}

}  // namespace

nlohmann::json completion(const Document& document, const ProgramOutline& outline,
                          std::size_t offset, PositionEncoding encoding) {
  std::string_view text = document.text();
  offset = std::min(offset, text.size());
  // Searching back from offset - 1 keeps a line feed right at the cursor from being taken for the
  // start of its line: with a line feed at 1, cursor 1 gives line start 0 and cursor 2 gives 2.
  // Offset 0 is handled apart because 0 - 1 would wrap around and search the whole text.
  std::size_t line_begin = offset == 0 ? 0 : text.rfind('\n', offset - 1);
  line_begin = line_begin == std::string_view::npos || offset == 0 ? 0 : line_begin + 1;
  std::string_view before = text.substr(line_begin, offset - line_begin);
  const FunctionSite* function = outline.function_at(line_begin);

  std::size_t first = skip_whitespace(before, 0);
  std::size_t mnemonic_end = word_end(before, first);
  Completing completing{document, line_begin + first, offset, encoding};
  // Nothing follows the first word yet, so it is still being typed, or the line is blank up to the
  // cursor.
  if (mnemonic_end == before.size()) {
    if (!function) {
      completing.add("func", keyword_kind, "func NAME");
    } else {
      for (const StatementInfo& row : instruction_set) {
        completing.add(std::string(row.mnemonic), keyword_kind, statement_form(row.type),
                       describe_statement(row.type));
      }
      completing.add("endfunc", keyword_kind, "endfunc");
    }
  } else if (std::optional<StmtType> type =
                 find_mnemonic(before.substr(first, mnemonic_end - first));
             type && function) {
    // The operand being written: in the word form the first word, in the others the one
    // after as many commas as stand before the cursor (the last takes any further ones).
    std::string_view operands = before.substr(mnemonic_end);
    std::size_t index = 0;
    if (info(*type).form == OperandForm::Word) {
      std::size_t word_begin = skip_whitespace(operands, 0);
      // Anything after the first word, even a single blank, means the operand is finished. 3 lies
      // past the roles, so the check below offers nothing.
      if (word_end(operands, word_begin) < operands.size()) index = 3;
    } else {
      // With two operands the last index is 1, so two commas before the cursor still give 1.
      std::size_t last = info(*type).form == OperandForm::TwoOperands ? 1 : 2;
      index = std::min<std::size_t>(
          last, static_cast<std::size_t>(std::count(operands.begin(), operands.end(), ',')));
    }
    // The word to replace starts after the last separator: in " x,yz" the comma is at 2, so the
    // word starts at 3 and covers yz. In the word form a comma belongs to the word.
    std::size_t word =
        operands.find_last_of(info(*type).form == OperandForm::Word ? " \t" : " \t,");
    completing.word_begin =
        line_begin + mnemonic_end + (word == std::string_view::npos ? 0 : word + 1);
    if (index < 3) complete_operand(completing, outline, function, info(*type).roles[index]);
  }
  // Marked complete, so the client may narrow the list itself as typing goes on.
  return {{"isIncomplete", false}, {"items", std::move(completing.items)}};
}
