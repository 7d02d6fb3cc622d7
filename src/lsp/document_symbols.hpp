#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// The function blocks, each with its labels as children.
nlohmann::json document_symbols(const Document& document, const ProgramOutline& outline,
                                PositionEncoding encoding);

// The functions and labels of one open document whose names hold `query`, for a search
// across the open documents: each with its place and the function it stands in.
void add_workspace_symbols(nlohmann::json& symbols, const nlohmann::json& uri,
                           const Document& document, const ProgramOutline& outline,
                           std::string_view query, PositionEncoding encoding);
