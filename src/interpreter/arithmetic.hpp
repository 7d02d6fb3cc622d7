#pragma once

#include <cstdint>

// Two's-complement arithmetic on 64 bits: computed unsigned, where wrapping is defined.
inline std::int64_t wrapping_add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapping_sub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapping_mul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// Whether a / b and a % b have a value: b is not 0 and the quotient fits.
enum class DivisionCheck { Defined, ByZero, Overflow };

inline DivisionCheck check_division(std::int64_t a, std::int64_t b) {
  if (b == 0) return DivisionCheck::ByZero;
  if (b == -1 && a == INT64_MIN) return DivisionCheck::Overflow;
  return DivisionCheck::Defined;
}
