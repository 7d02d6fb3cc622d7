// A million runs in one process hold no more memory at the end than after the first ten
// thousand: nothing of a run outlives it, whether it ends normally, with a report or at
// a limit.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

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
  // The frames of a deep recursion, ended normally and by a fault, hold some 20 MiB each:
  // the call stack gives them back once the run is over.
  const tacit::Program deep = tacit::Program::from_text(R"(func main
. n
. f
.< n
.< f
param n
param f
call down
endfunc
func down
. m
. more
> more, $0, 0
?:= on, more
/ m, 1, $1
ret
: on
- m, $0, 1
param m
param $1
call down
endfunc
)");
  // 200000 calls down, then 1 / 1, or 1 / 0.
  for (const auto& [input, status] : {std::pair{"200000 1", 0}, std::pair{"200000 0", 1}}) {
    const tacit::RunResult result = deep.run(input);
    if (result.status != status || result.deepest != 200002) {
      std::fprintf(stderr, "the deep run on %s ended with status %d at depth %u\n", input,
                   result.status, result.deepest);
      return 1;
    }
  }
  const long after_deep = resident_kib();
  std::printf("resident after %ld runs: %ld KiB, after %ld: %ld KiB, after deep runs: %ld KiB\n",
              first, after_first, all, after_all, after_deep);
  // Room for the allocator's own rounding, far below what a byte kept per run would make.
  if (after_all > after_first + 512 || after_deep > after_first + 1024) {
    std::fprintf(stderr, "memory grew by %ld KiB\n", std::max(after_all, after_deep) - after_first);
    return 1;
  }
  return 0;
}
