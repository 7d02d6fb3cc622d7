/*
 * Builds the parameter hints of a byte range by walking the functions that touch it, then the
 * queued arguments of each, and placing a label where the argument's operand is written.
 */
#include "lsp/inlay_hints.hpp"

#include <string>

#include "lsp/queued_arguments.hpp"
#include "lsp/text_range.hpp"
#include "program/parameter_name.hpp"

nlohmann::json inlay_hints(const Document& document, const ProgramOutline& outline,
                           std::size_t begin, std::size_t end, PositionEncoding encoding) {
  constexpr int parameter_hint = 2;
  nlohmann::json hints = nlohmann::json::array();
  for (const FunctionSite& function : outline.functions) {
    // Touching the range is enough: a function that ends at begin or starts at end is still looked
    // at.
    if (function.end < begin || function.header_begin > end) continue;
    for (const QueuedArgument& argument : queued_arguments(function)) {
      const StatementSite& site = function.statements[argument.param];
      if (site.line_begin > end || site.line_begin + site.line.size() < begin) continue;
      LineSpan operand = written_operand(site.line, lay_out_statement(site.line).operands[0]);
      // An operand of no width gives the label nothing to stand before.
      if (operand.begin == operand.end) continue;
      hints.push_back({{"position", position_json(document.position(site.line_begin + operand.begin,
                                                                    encoding))},
                       {"label", parameter_name(argument.k) + ":"},
                       {"kind", parameter_hint},
                       {"paddingRight", true}});
    }
  }
  return hints;
}
