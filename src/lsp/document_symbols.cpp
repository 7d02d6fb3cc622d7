#include "lsp/document_symbols.hpp"

#include <string>

#include "lsp/text_range.hpp"

namespace {

// The protocol's SymbolKind numbers.
constexpr int function_kind = 12;
constexpr int label_kind = 20;  // Key: a name that marks a place

nlohmann::json symbol(const Document& document, const std::string& name, int kind,
                      std::size_t begin, std::size_t end, std::size_t name_begin,
                      PositionEncoding encoding) {
  return {{"name", name},
          {"kind", kind},
          {"range", range_json(document, begin, end, encoding)},
          {"selectionRange", range_json(document, name_begin, name_begin + name.size(), encoding)}};
}

}  // namespace

nlohmann::json document_symbols(const Document& document, const ProgramOutline& outline,
                                PositionEncoding encoding) {
  nlohmann::json symbols = nlohmann::json::array();
  for (const FunctionSite& function : outline.functions) {
    // The range ends with the end line's text, not after its line feed.
    std::size_t end = function.end;
    if (end > function.header_begin && document.text()[end - 1] == '\n') --end;
    nlohmann::json entry = symbol(document, function.name, function_kind, function.header_begin,
                                  end, function.name_begin, encoding);
    entry["children"] = nlohmann::json::array();
    for (const StatementSite& site : function.statements) {
      if (site.type != StmtType::Label) continue;
      const Stmt label = site.statement();
      if (label.operand1.empty()) continue;
      std::size_t name_begin = site.line_begin + lay_out_statement(site.line).operands[0].begin;
      entry["children"].push_back(symbol(document, label.operand1, label_kind, site.line_begin,
                                         site.line_begin + site.line.size(), name_begin, encoding));
    }
    symbols.push_back(std::move(entry));
  }
  return symbols;
}
