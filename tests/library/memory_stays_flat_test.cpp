// A million runs in one process hold no more memory at the end than after the first ten
// thousand: nothing of a run outlives it, whether it ends normally, with a report or at
// a limit.
#include <cstdio>
#include <fstream>
#include <string>

#include "tacit/tacit.hpp"

namespace {

// The resident set, in KiB, as the system counts it.
long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

}  // namespace

int main() {
  // A call, a vector, output, and on every third run a report or a limit.
  const tacit::Program program = tacit::Program::from_text(R"(func main
. n
.< n
.[] v, 16
[]= v, 3, n
param n
call half, n
.> n
endfunc
func half
. h
/ h, 12, $0
ret h
endfunc
)");
  constexpr long first = 10'000;
  constexpr long all = 1'000'000;
  long after_first = 0;
  for (long run = 1; run <= all; ++run) {
    const int kind = static_cast<int>(run % 3);
    const tacit::RunResult result =
        program.run(kind == 1 ? "0" : "4", {.statements = kind == 2 ? 3 : 100});
    if (result.status != (kind == 0 ? 0 : kind == 1 ? 1 : 124)) {
      std::fprintf(stderr, "run %ld ended with status %d\n", run, result.status);
      return 1;
    }
    if (run == first) after_first = resident_kib();
  }
  const long after_all = resident_kib();
  std::printf("resident after %ld runs: %ld KiB, after %ld: %ld KiB\n", first, after_first, all,
              after_all);
  // Room for the allocator's own rounding, far below what a byte kept per run would make.
  if (after_all > after_first + 512) {
    std::fprintf(stderr, "memory grew by %ld KiB\n", after_all - after_first);
    return 1;
  }
  return 0;
}
