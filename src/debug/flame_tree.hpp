#pragma once

#include <cstdint>
#include <vector>

#include "debug/call_path_tree.hpp"
#include "program/function.hpp"

// The call paths as the flame graph draws them. A function that calls itself directly
// is one box however deep it went (a recursion `f;f;f` is `f (x3)`), and what it called
// from any of those levels stands above it, merged by function: so a deep recursion
// makes no deep picture, and every box is still as wide as the statements in it and above.
struct FlameTree {
  struct Box {
    std::uint32_t function;
    std::uint32_t repeats;  // the deepest run of the function calling itself, 1 for none
    bool cut;               // deeper calls were counted in it, not followed
    std::uint64_t total;    // statements in the function and in the calls above it
    std::uint64_t own;      // statements in the function itself, at every level of its run
    std::vector<std::uint32_t> above;  // the boxes of its callees, in the order of their names
  };
  std::vector<Box> boxes;
  std::vector<std::uint32_t> bottom;  // the boxes of the roots, in the order of their names
  std::uint64_t statements = 0;
};

FlameTree flame_tree(const CallPathTree& paths, const std::vector<Function>& functions);
