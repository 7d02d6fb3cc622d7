/*
 * Checks that parallel_for calls its work once per index, keeps to the number of threads asked
 * for, and passes on an exception that the work threw.
 */
#include "batch/parallel_for.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelFor, DoesEveryIndexOnceOnAnyNumberOfThreads) {
  for (unsigned threads : {1u, 3u, 16u}) {
    // Includes no items at all and fewer items than threads.
    for (std::size_t count : {0, 1, 2, 1000}) {
      std::vector<std::atomic<int>> done(count);
      parallel_for(count, threads, [&](std::size_t i) { ++done[i]; });
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(done[i].load(), 1) << i << " of " << count << " on " << threads;
      }
    }
  }
}

TEST(ParallelFor, RunsNoMoreAtOnceThanAskedAndThrowsWhatAWorkThrew) {
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  const auto work = [&](std::size_t i) {
    // The increment counts this call too, so a ninth at once sets the flag.
    if (++running > 8) overlapped = true;
    if (i == 17) {
      // Counted out before throwing, or `running` could not return to 0.
      --running;
      throw std::runtime_error("item 17");
    }
    --running;
  };
  EXPECT_THROW(
      {
        try {
          parallel_for(1000, 8, work);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "item 17");
          // No work may still be running when the exception reaches the caller, since `work`
          // refers to this test's locals.
          EXPECT_EQ(running.load(), 0);
          // Thrown on so that EXPECT_THROW sees it as well.
          throw;
        }
      },
      std::runtime_error);
  EXPECT_FALSE(overlapped.load());
}

}  // namespace
