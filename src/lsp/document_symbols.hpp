#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// The function blocks, each with its labels as children.
nlohmann::json document_symbols(const Document& document, const ProgramOutline& outline,
                                PositionEncoding encoding);
