/*
 * Hands out 64-byte-aligned room for machine code from large anonymous mappings, switching page
 * protection around each write. Code must be written and sealed before the next take(), because
 * seal() locks whole pages, including the start of whatever follows. Mappings are released only
 * when the arena is destroyed.
 */
#include "baseline/code_arena.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

// Untouched pages cost nothing: the reservation is address space.
constexpr std::size_t reservation_bytes = std::size_t{4} << 20;
// Each function starts on a line of the instruction cache.
constexpr std::size_t function_alignment = 64;

std::uintptr_t page_size() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

unsigned char* page_start(unsigned char* at) {
  return reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(at) / page_size() *
                                          page_size());
}

// Rounds up but leaves a boundary alone: with 4096-byte pages, 8192 stays and 8193 gives 12288.
unsigned char* page_end(unsigned char* at) { return page_start(at + page_size() - 1); }

}  // namespace

CodeArena::~CodeArena() {
  for (const Reservation& reservation : reservations_) munmap(reservation.start, reservation.bytes);
}

unsigned char* CodeArena::take(std::size_t bytes) {
  if (free_ != nullptr) {
    const auto at = reinterpret_cast<std::uintptr_t>(free_);
    // The outer remainder keeps an aligned address in place: 100 moves by 28, 128 by 0.
    free_ += (function_alignment - at % function_alignment) % function_alignment;
  }
  // Aligning can carry free_ past end_, and the negative gap would then pass as a huge unsigned
  // size.
  if (free_ == nullptr || free_ > end_ || static_cast<std::size_t>(end_ - free_) < bytes) {
    const std::size_t whole = (bytes + page_size() - 1) / page_size() * page_size();
    const std::size_t reserved = std::max(reservation_bytes, whole);
    void* start = mmap(nullptr, reserved, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    reservations_.push_back({static_cast<unsigned char*>(start), reserved});
    free_ = static_cast<unsigned char*>(start);
    end_ = free_ + reserved;
    // Nothing is sealed in a fresh mapping, so its first take skips mprotect.
    sealed_end_ = free_;
  }
  // Pages from sealed_end_ on are still writable, so reopening one page is enough.
  unsigned char* const taken = free_;
  // The page it shares with the code sealed last.
  if (page_start(taken) < sealed_end_ &&
      mprotect(page_start(taken), page_size(), PROT_READ | PROT_WRITE) != 0) {
    return nullptr;
  }
  free_ += bytes;
  return taken;
}

bool CodeArena::seal(unsigned char* at, std::size_t bytes) {
  unsigned char* const start = page_start(at);
  unsigned char* const end = page_end(at + bytes);
  if (mprotect(start, static_cast<std::size_t>(end - start), PROT_READ | PROT_EXEC) != 0) {
    return false;
  }
  sealed_end_ = end;
  return true;
}
