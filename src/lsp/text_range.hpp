#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"

// Positions and ranges as the protocol writes them, from and to offsets in the text.
nlohmann::json position_json(Position position);
nlohmann::json range_json(const Document& document, std::size_t begin, std::size_t end,
                          PositionEncoding encoding);
// Throws nlohmann::json's own exceptions on a position that is not one.
Position position_from_json(const nlohmann::json& position);
