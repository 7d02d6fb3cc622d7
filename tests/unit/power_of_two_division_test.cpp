#include "interpreter/power_of_two_division.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Against the operators themselves, for every power of two an immediate can be, at the
// edges of the range, around the multiples of the divisor and at random.
TEST(DivisionByPowerOfTwo, MatchesTheOperators) {
  std::mt19937_64 random(20261222);
  for (unsigned shift = 1; shift <= 62; ++shift) {
    const std::int64_t divisor = std::int64_t{1} << shift;
    std::vector<std::int64_t> dividends = {
        0, 1, -1, INT64_MIN, INT64_MIN + 1, INT64_MAX, INT64_MAX - 1, divisor, -divisor};
    for (std::int64_t k : {1, 2, 3, 1000}) {
      for (std::int64_t nudge = -2; nudge <= 2; ++nudge) {
        if (k <= INT64_MAX / divisor) {
          dividends.push_back(k * divisor + nudge);
          dividends.push_back(-k * divisor + nudge);
        }
      }
    }
    for (int i = 0; i < 2000; ++i) {
      dividends.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
      dividends.push_back(static_cast<std::int64_t>(random()));
    }
    for (std::int64_t n : dividends) {
      ASSERT_EQ(divide_by_power_of_two(n, shift), n / divisor) << n << " / 2^" << shift;
      ASSERT_EQ(remainder_by_power_of_two(n, shift), n % divisor) << n << " % 2^" << shift;
    }
  }
}

}  // namespace
