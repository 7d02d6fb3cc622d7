#pragma once

// Where baseline code lives: functions packed one after another in large reservations, so
// that the code of many small functions shares pages (and the processor's caches of
// them). A function is written into pages that are writable and not executable, then
// sealed: made executable and read-only. The page that the next function shares with the
// last one sealed is made writable again while it is written, and not executable: no
// baseline code runs while another is copied, since copies are made by the dispatch loop
// (baseline code hands back the call or jump back that makes a function hot). Nothing is
// ever writable and executable at once.
#include <cstddef>
#include <vector>

class CodeArena {
 public:
  CodeArena() = default;
  CodeArena(const CodeArena&) = delete;
  CodeArena& operator=(const CodeArena&) = delete;
  ~CodeArena();

  // Writable room for `bytes`; null when none can be had.
  unsigned char* take(std::size_t bytes);
  // Makes the `bytes` at `at`, which take() gave, executable and read-only; false when the
  // system refuses, and then the room is never used.
  bool seal(unsigned char* at, std::size_t bytes);

 private:
  struct Reservation {
    unsigned char* start;
    std::size_t bytes;
  };
  std::vector<Reservation> reservations_;
  unsigned char* free_ = nullptr;  // the room not taken, in the last reservation
  unsigned char* end_ = nullptr;
  unsigned char* sealed_end_ = nullptr;  // the end of the last page sealed there
};
