/*
 * Shares an index counter between the calling thread and its helpers; each takes indices until the
 * counter reaches count, and the first exception is kept until all helpers have joined.
 */
#include "batch/parallel_for.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void parallel_for(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  const auto take_work = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(failure_mutex);
        if (!failure) failure = std::current_exception();
        // Indices not yet handed out are dropped; calls already running finish.
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  // With threads 8 and count 3, wanted is 3: two helpers and the caller.
  const std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), count);
  try {
    while (helpers.size() + 1 < wanted) helpers.emplace_back(take_work);
  } catch (const std::system_error&) {
    // Fewer threads, or only this one, do the same work.
  }
  take_work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}
