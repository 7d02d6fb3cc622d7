/*
 * Converts positions to and from JSON objects with "line" and "character", and offsets to ranges,
 * leaving the offset arithmetic to the document.
 */
#include "lsp/text_range.hpp"

nlohmann::json position_json(Position position) {
  return {{"line", position.line}, {"character", position.character}};
}

nlohmann::json range_json(const Document& document, std::size_t begin, std::size_t end,
                          PositionEncoding encoding) {
  return {{"start", position_json(document.position(begin, encoding))},
          {"end", position_json(document.position(end, encoding))}};
}

// `at` throws on a missing key, where `[]` on a const object would be undefined.
Position position_from_json(const nlohmann::json& position) {
  return {position.at("line").get<std::size_t>(), position.at("character").get<std::size_t>()};
}
