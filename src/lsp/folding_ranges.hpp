#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// A fold for each function block, from its header to its end line.
nlohmann::json folding_ranges(const Document& document, const ProgramOutline& outline);
