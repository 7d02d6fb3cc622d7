/*
 * Asks Linux through madvise to back the whole 2 MiB extents within a block with large pages, and
 * does nothing elsewhere.
 */
#include "program/dense_memory.hpp"

#include <cstdint>
#if defined(__linux__)
#include <sys/mman.h>
#endif

void expect_dense_use([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Large pages cover whole aligned extents; smaller blocks gain nothing.
  constexpr std::uintptr_t large_page = std::uintptr_t{2} << 20;
  // Rounds the start up and the end down, so the advice stays inside the block: 3 MiB starting at
  // 1 MiB gives 2 to 4 MiB.
  auto first = (reinterpret_cast<std::uintptr_t>(start) + large_page - 1) & ~(large_page - 1);
  auto last = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(large_page - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
