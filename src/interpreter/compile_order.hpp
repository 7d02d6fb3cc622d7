#pragma once

// The order a closure is compiled in: in parts of bounded size, each part's callees in it
// or in an earlier part, so that each can be compiled and published on its own, and the
// light pipeline, whose cost grows with a module's functions, sees small modules.
#include <cstddef>
#include <vector>

// A function of a closure, as the split sees it: its size, and the functions of the
// closure it calls, by their places in it.
struct CallNode {
  std::size_t instructions = 0;
  std::vector<std::size_t> callees;
};

// The places of `closure`'s functions, in parts of up to `part_instructions` each (a
// recursion, whose functions call each other, stays in one part, however large), callees'
// parts first; within a part in the closure's order.
std::vector<std::vector<std::size_t>> split_by_calls(const std::vector<CallNode>& closure,
                                                     std::size_t part_instructions);
