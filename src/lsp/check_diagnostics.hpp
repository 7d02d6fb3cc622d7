#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"

// The findings of the checker that tacit-debug --check runs, as the protocol's
// diagnostics of the document.
nlohmann::json check_diagnostics(const Document& document, PositionEncoding encoding);
