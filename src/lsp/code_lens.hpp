#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// Above main, where a run starts: "Run" and "Debug", the commands tacit.run and
// tacit.debug with the document's uri, which the VS Code extension carries out.
nlohmann::json code_lenses(const Document& document, const ProgramOutline& outline,
                           const nlohmann::json& uri, PositionEncoding encoding);
