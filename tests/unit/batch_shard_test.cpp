/*
 * Checks a shard, the index-th of count parts of a list, from its text form to the slice it picks.
 * The first test covers parsing; the others build Shard from its two numbers directly, so slicing
 * is checked without the parser. Indexes count from 1.
 */
#include "batch/shard.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

TEST(Shard, ReadsKOfNAndRefusesTheRest) {
  for (const std::string text : {"1/1", "3/7", "1000000/1000000"}) {
    const auto shard = Shard::parse(text);
    ASSERT_TRUE(shard.has_value()) << text;
    EXPECT_EQ(shard->shown(), text);
  }
  // 0/3 and 4/3 lie just outside 1 to 3, and 1/1000001 is one past the largest count accepted
  // above.
  for (const std::string text :
       {"", "1", "0/3", "4/3", "-1/3", "1/0", "a/3", "1/3x", "1 /3", "1/1000001", "/3", "1/"}) {
    EXPECT_FALSE(Shard::parse(text).has_value()) << text;
  }
}

// Whatever the sizes, the slices in order are the list again, and none is more than one
// item longer than another.
TEST(Shard, SlicesCoverTheListOnceInNearlyEqualParts) {
  for (std::size_t size : {0, 1, 5, 12, 100, 10007}) {
    std::vector<std::size_t> items(size);
    std::iota(items.begin(), items.end(), 0);
    for (std::size_t count : {1, 2, 3, 7, 13, 200}) {
      std::vector<std::size_t> joined;
      // No slice is longer than the list, so size is a sound start for the minimum. With 5 items
      // in 200 parts, lengths must be 0 or 1.
      std::size_t shortest = size;
      std::size_t longest = 0;
      for (std::size_t index = 1; index <= count; ++index) {
        const std::vector<std::size_t> slice = Shard{index, count}.of(items);
        joined.insert(joined.end(), slice.begin(), slice.end());
        shortest = std::min(shortest, slice.size());
        longest = std::max(longest, slice.size());
      }
      EXPECT_EQ(joined, items) << size << " in " << count;
      EXPECT_LE(longest - shortest, 1u) << size << " in " << count;
    }
  }
}

TEST(Shard, LargestCountOnAFewItems) {
  const std::vector<int> items{1, 2, 3};
  EXPECT_EQ(Shard({1'000'000, 1'000'000}).of(items), std::vector<int>{3});
  EXPECT_TRUE(Shard({1, 1'000'000}).of(items).empty());
}

}  // namespace
