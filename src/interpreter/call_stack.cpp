#include "interpreter/call_stack.hpp"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/resource.h>
#include <utility>

#include "console/messages.hpp"

namespace {

// Far above a million frames of a small function, and small enough that an endless
// recursion ends within seconds.
constexpr std::size_t frame_memory_budget = std::size_t{512} << 20;
// Under a limit of address space the region is smaller, down to this.
constexpr std::size_t smallest_region = std::size_t{1} << 20;

// Under a limit of address space, a quarter of it: the rest stays for the program's data.
std::size_t region_wanted() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return frame_memory_budget;
  }
  return std::min<std::size_t>(frame_memory_budget, limit.rlim_cur / 4);
}

#if defined(__EMSCRIPTEN__)
// Emscripten's mmap writes zeros over the whole region before it gives it, half a gigabyte
// before the first statement; a push writes its frame in full, so the allocator's memory,
// which grows the module's only as far as it is used, serves as well.
void* map_region(std::size_t bytes) { return std::malloc(bytes); }
void unmap_region(void* region, std::size_t /*bytes*/) { std::free(region); }
#else
void* map_region(std::size_t bytes) {
  void* region = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
}
void unmap_region(void* region, std::size_t bytes) { ::munmap(region, bytes); }
#endif

// The region of this thread's last call stack, kept for its next one: a program that
// makes many runs on a thread maps one region, not one a run, and the pages of the first
// frames stay at hand. The rest is given back to the system as each run ends.
struct SpareRegion {
  std::byte* region = nullptr;
  std::size_t bytes = 0;
  SpareRegion() = default;
  SpareRegion(const SpareRegion&) = delete;
  SpareRegion& operator=(const SpareRegion&) = delete;
  ~SpareRegion() {
    if (region != nullptr) unmap_region(region, bytes);
  }
};
thread_local SpareRegion spare;

}  // namespace

CallStack::CallStack() {
  if (spare.region != nullptr) {
    region_ = std::exchange(spare.region, nullptr);
    region_bytes_ = spare.bytes;
    free_ = region_;
    end_ = region_ + region_bytes_;
    return;
  }
  for (std::size_t bytes = region_wanted(); bytes >= smallest_region; bytes /= 2) {
    void* region = map_region(bytes);
    if (region != nullptr) {
      region_ = static_cast<std::byte*>(region);
      region_bytes_ = bytes;
      free_ = region_;
      end_ = region_ + bytes;
      return;
    }
  }
  fail(Message::OutOfMemory);
}

CallStack::~CallStack() {
  while (depth_ > 0) pop();
#if !defined(__EMSCRIPTEN__)
  constexpr std::size_t pages_kept = std::size_t{64} << 10;
  const std::size_t touched = std::min(reached_, region_bytes_);
  if (spare.region == nullptr &&
      (touched <= pages_kept ||
       ::madvise(region_ + pages_kept, touched - pages_kept, MADV_DONTNEED) == 0)) {
    spare.region = region_;
    spare.bytes = region_bytes_;
    return;
  }
#endif
  unmap_region(region_, region_bytes_);
}

void CallStack::clear_vectors(ActivationRecord& frame) {
  VectorSlot* vector = vectors(frame);
  for (std::uint32_t i = 0; i < frame.function->vector_count; ++i) {
    new (vector + i) VectorSlot{nullptr, 0};
  }
}

void CallStack::free_vectors(ActivationRecord& frame) {
  VectorSlot* vector = vectors(frame);
  for (std::uint32_t i = 0; i < frame.function->vector_count; ++i) {
    std::free(vector[i].elements);
    vector_budget_.give_back(vector[i].length);
  }
}

void CallStack::discard_vector(VectorSlot vector) {
  std::free(vector.elements);
  vector_budget_.give_back(vector.length);
}

bool CallStack::declare_vector(std::uint32_t slot, std::uint64_t length) {
  // The vector replaced goes first, so that the two are never held at once.
  VectorSlot& vector = vectors(top())[slot];
  std::free(vector.elements);
  vector_budget_.give_back(vector.length);
  vector = {nullptr, 0};
  if (!vector_budget_.take(length)) return false;
  // A large vector gets fresh pages (see tune_allocator): it costs only what is used.
  void* elements = std::calloc(length == 0 ? 1 : length, sizeof(std::int64_t));
  if (elements == nullptr) {
    vector_budget_.give_back(length);
    return false;
  }
  vector = {static_cast<std::int64_t*>(elements), length};
  return true;
}
