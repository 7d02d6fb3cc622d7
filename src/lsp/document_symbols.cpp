/*
 * Turns the outline's functions and their labels into protocol symbols, in two shapes.
 * document_symbols nests the labels under their function for one document, while
 * add_workspace_symbols appends a flat list, filtered by name, to an array the caller owns, so
 * that calls for several documents can add to the same one. Both walk the labels through
 * each_label, which leaves out labels without a name.
 */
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

// Calls `visit` with each label of the function, its line and where its name begins.
template <class Visit>
void each_label(const FunctionSite& function, Visit visit) {
  for (const StatementSite& site : function.statements) {
    if (site.type != StmtType::Label) continue;
    // Kept in a local because the visitor gets a reference to its name, which holds only during
    // the call.
    const Stmt label = site.statement();
    if (label.operand1.empty()) continue;
    // The layout counts from the start of the line, so the line's own offset is added: a line at
    // 40 with its operand at 6 puts the name at 46.
    visit(label.operand1, site, site.line_begin + lay_out_statement(site.line).operands[0].begin);
  }
}

}  // namespace

nlohmann::json document_symbols(const Document& document, const ProgramOutline& outline,
                                PositionEncoding encoding) {
  nlohmann::json symbols = nlohmann::json::array();
  for (const FunctionSite& function : outline.functions) {
    // The range ends with the end line's text, not after its line feed.
    std::size_t end = function.end;
    // With the line feed at 29 and end at 30, the range ends at 29. The first test also keeps end
    // - 1 from wrapping around when end is 0.
    if (end > function.header_begin && document.text()[end - 1] == '\n') --end;
    nlohmann::json entry = symbol(document, function.name, function_kind, function.header_begin,
                                  end, function.name_begin, encoding);
    entry["children"] = nlohmann::json::array();
    each_label(function, [&](const std::string& label, const StatementSite& site,
                             std::size_t name_begin) {
      entry["children"].push_back(symbol(document, label, label_kind, site.line_begin,
                                         site.line_begin + site.line.size(), name_begin, encoding));
    });
    symbols.push_back(std::move(entry));
  }
  return symbols;
}

void add_workspace_symbols(nlohmann::json& symbols, const nlohmann::json& uri,
                           const Document& document, const ProgramOutline& outline,
                           std::string_view query, PositionEncoding encoding) {
  auto add = [&](const std::string& name, int kind, std::size_t begin, const std::string* in) {
    // A plain substring match that respects case; an empty query lets each name through.
    if (name.find(query) == std::string::npos) return;
    nlohmann::json symbol = {
        {"name", name},
        {"kind", kind},
        {"location",
         {{"uri", uri}, {"range", range_json(document, begin, begin + name.size(), encoding)}}}};
    // Set for labels only: functions pass a null pointer because they stand in no other function.
    if (in) symbol["containerName"] = *in;
    symbols.push_back(std::move(symbol));
  };
  for (const FunctionSite& function : outline.functions) {
    add(function.name, function_kind, function.name_begin, nullptr);
    each_label(function,
               [&](const std::string& label, const StatementSite&, std::size_t name_begin) {
                 add(label, label_kind, name_begin, &function.name);
               });
  }
}
