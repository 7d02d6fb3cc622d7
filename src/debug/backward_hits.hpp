#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "debug/breakpoints.hpp"

// The breakpoint hits a replay passes on its way back to where the run was, and the one
// a run going back stops at: counted from the end, as a run going on counts from the
// start, each breakpoint passes as many as it ignores. Only the last hits of each that
// can matter are kept, so a long loop costs no more than its ignore count.
class BackwardHits {
 public:
  struct Hit {
    std::uint64_t step;
    int number;
    bool temporary;
  };

  void clear() { kept_.clear(); }
  // A hit of `breakpoint` (one whose condition holds) at the statement `step`.
  void note(std::uint64_t step, const Breakpoint& breakpoint);
  // The latest hit, not before `since`, that `breakpoints` do not ignore any more; the
  // hits passed on the way are taken off their ignore counts.
  std::optional<Hit> settle(Breakpoints& breakpoints, std::uint64_t since);

 private:
  std::map<int, std::deque<Hit>> kept_;  // per breakpoint number, oldest first
};
