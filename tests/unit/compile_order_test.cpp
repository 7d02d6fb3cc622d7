/*
 * Checks how split_by_calls groups functions into parts: callees before callers, each part filled
 * up to a size, and functions that call each other in a circle kept together. Functions are named
 * by their index in the list, both in the calls and in the result.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "interpreter/compile_order.hpp"

namespace {

using Places = std::vector<std::vector<std::size_t>>;

struct Split {
  const char* what;
  std::vector<CallNode> closure;
  std::size_t part_instructions;
  Places parts;
};

TEST(CompileOrder, CalleesComeFirstAndRecursionsStayTogether) {
  // In the third case functions 1 and 2 fill a part with 3 + 3 = 6; function 3 would make it 9,
  // and function 0 added to 3 would make 7, so each stands alone.
  const std::vector<Split> splits = {
      {"one part when all fit, in the closure's order",
       {{5, {1, 2}}, {5, {2}}, {5, {}}},
       500,
       {{0, 1, 2}}},
      {"a chain, callees first", {{5, {1}}, {5, {2}}, {5, {}}}, 5, {{2}, {1}, {0}}},
      {"parts filled up to their size",
       {{4, {1, 2, 3}}, {3, {}}, {3, {}}, {3, {}}},
       6,
       {{1, 2}, {3}, {0}}},
      {"a recursion of two stays whole, past the size",
       {{2, {1}}, {9, {2}}, {9, {1}}},
       10,
       {{1, 2}, {0}}},
      {"a function calling itself", {{5, {0, 1}}, {5, {}}}, 5, {{1}, {0}}},
      {"a function larger than a part", {{50, {1}}, {2, {}}}, 10, {{1}, {0}}},
  };
  for (const Split& split : splits) {
    EXPECT_EQ(split_by_calls(split.closure, split.part_instructions), split.parts) << split.what;
  }
}

TEST(CompileOrder, ARecursionOfThousandsOfFunctionsIsOnePart) {
  // Deeper than a recursive walk could go on a small stack.
  constexpr std::size_t length = 200000;
  std::vector<CallNode> chain(length);
  for (std::size_t i = 0; i + 1 < length; ++i) chain[i] = {1, {i + 1}};
  // The last function calls the first, closing the circle. The sizes add up to 200000 against a
  // limit of 10, so only the recursion holds them in one part.
  chain[length - 1] = {1, {0}};
  const Places parts = split_by_calls(chain, 10);
  ASSERT_EQ(parts.size(), 1U);
  EXPECT_EQ(parts[0].size(), length);
}

}  // namespace
