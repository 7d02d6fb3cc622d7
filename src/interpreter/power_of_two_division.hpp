#pragma once

// Division by a power of two known at translation, by shifts: the hardware division
// takes several times as long. `shift` is k for the divisor 2^k, 1 <= k <= 62.
#include <cstdint>

inline std::int64_t divide_by_power_of_two(std::int64_t n, unsigned shift) {
  // A shift rounds down; the operator rounds toward zero, so a negative n first gains
  // divisor - 1, which cannot overflow.
  const auto bias = static_cast<std::int64_t>(static_cast<std::uint64_t>(n >> 63) >> (64 - shift));
  return (n + bias) >> shift;
}

// n - (n / 2^k) * 2^k, which has the dividend's sign as the operator's remainder has.
inline std::int64_t remainder_by_power_of_two(std::int64_t n, unsigned shift) {
  const auto multiple = static_cast<std::uint64_t>(divide_by_power_of_two(n, shift)) << shift;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(n) - multiple);
}
