#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"

// The findings of the checker that tacit-debug --check runs, as the protocol's
// diagnostics of the document. The checker's notes go into the related information of
// their diagnostic where the client shows it, else into its message.
nlohmann::json check_diagnostics(const Document& document, const std::string& uri,
                                 PositionEncoding encoding, bool related_information);

// The fixes the checker proposes ("did you mean 'call'?") for the findings that meet the
// text from `begin` to `end`, as quick fixes that edit the document.
nlohmann::json check_fixes(const Document& document, const std::string& uri, std::size_t begin,
                           std::size_t end, PositionEncoding encoding);
