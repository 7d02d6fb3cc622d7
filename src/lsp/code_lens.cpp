/*
 * Offers one lens per command for the function named main, and an empty array when the outline has
 * none.
 */
#include "lsp/code_lens.hpp"

#include "lsp/text_range.hpp"

nlohmann::json code_lenses(const Document& document, const ProgramOutline& outline,
                           const nlohmann::json& uri, PositionEncoding encoding) {
  nlohmann::json lenses = nlohmann::json::array();
  const FunctionSite* main = outline.function("main");
  if (!main) return lenses;
  // Runs to the end of the name: a header at 10 with its name at 15 gives 10 to 19.
  nlohmann::json range =
      range_json(document, main->header_begin, main->name_begin + main->name.size(), encoding);
  for (auto [title, command] : {std::pair{"Run", "tacit.run"}, std::pair{"Debug", "tacit.debug"}}) {
    lenses.push_back(
        {{"range", range},
         {"command",
          {{"title", title}, {"command", command}, {"arguments", nlohmann::json::array({uri})}}}});
  }
  return lenses;
}
