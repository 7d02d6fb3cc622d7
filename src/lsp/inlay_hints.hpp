#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// Before the operand of each param from `begin` to `end` whose call the text shows, the
// $k that the call binds it to.
nlohmann::json inlay_hints(const Document& document, const ProgramOutline& outline,
                           std::size_t begin, std::size_t end, PositionEncoding encoding);
