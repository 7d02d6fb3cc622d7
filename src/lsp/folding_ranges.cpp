/*
 * Turns the outline's function blocks into folds over the editor's lines, leaving out a block that
 * stays on one line.
 */
#include "lsp/folding_ranges.hpp"

nlohmann::json folding_ranges(const Document& document, const ProgramOutline& outline) {
  nlohmann::json folds = nlohmann::json::array();
  for (const FunctionSite& function : outline.functions) {
    // Lines count the same in every encoding.
    std::size_t first = document.position(function.header_begin, PositionEncoding::Utf8).line;
    std::size_t end = function.end;
    // An offset just after the line feed belongs to the next line, so the fold would reach one
    // line too far.
    if (end > function.header_begin && document.text()[end - 1] == '\n') --end;
    std::size_t last = document.position(end, PositionEncoding::Utf8).line;
    if (last > first)
      folds.push_back({{"startLine", first}, {"endLine", last}, {"kind", "region"}});
  }
  return folds;
}
