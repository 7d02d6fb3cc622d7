// The language server's hover in the engine's module, for the page's help on a mnemonic or
// a name; built where the servers' JSON library is found.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <string>

#include "lsp/document.hpp"
#include "lsp/hover.hpp"
#include "lsp/program_outline.hpp"

namespace {

using emscripten::val;

// The hover at `line` and `column` of `text` (from 1, in UTF-16 units as the editor counts
// them): its markdown, or null where it has nothing to tell.
val hover_help(const std::string& text, std::size_t line, std::size_t column) {
  Document document(text);
  const std::size_t offset =
      document.offset({.line = line - 1, .character = column - 1}, PositionEncoding::Utf16);
  nlohmann::json found =
      hover(document, outline_program(document.text()), offset, PositionEncoding::Utf16);
  if (found.is_null()) return val::null();
  return val(found["contents"]["value"].get<std::string>());
}

}  // namespace

EMSCRIPTEN_BINDINGS(tacit_hover) { emscripten::function("hover", &hover_help); }
