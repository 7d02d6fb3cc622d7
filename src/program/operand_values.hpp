#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "program/characters.hpp"

// The numbers that operand text spells, as a run reads them; the engine and the checker
// share them so that they cannot disagree.

// The value of an immediate; none for one without digits or above the 64-bit range.
inline std::optional<std::int64_t> immediate_value(std::string_view digits) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// The element count of a vector declaration: optional leading whitespace and sign, then
// the digits, with anything after them ignored. Negative where it is no valid size.
inline std::int64_t vector_size(std::string_view text) {
  constexpr std::int64_t invalid = -1;
  std::size_t at = 0;
  while (at < text.size() && is_whitespace(text[at])) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), magnitude);
  if (error != std::errc() || magnitude > std::numeric_limits<std::int64_t>::max()) return invalid;
  if (negative && magnitude != 0) return invalid;
  return static_cast<std::int64_t>(magnitude);
}
