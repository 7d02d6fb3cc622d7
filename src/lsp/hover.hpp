#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// On a mnemonic, what the statement does; on a name, what it names and where that is
// made. Null where there is nothing to tell.
nlohmann::json hover(const Document& document, const ProgramOutline& outline, std::size_t offset,
                     PositionEncoding encoding);
