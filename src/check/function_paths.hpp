#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "program/function.hpp"

// The first label of each name in a function: where every jump to that name goes.
using LabelIndex = std::unordered_map<std::string_view, std::uint32_t>;
LabelIndex index_labels(const Function& function);

// Where a statement can go next, as far as the text tells: a conditional jump on an
// immediate goes one way only, a jump to a missing label goes nowhere (it fails).
// `function_end` stands for running past the last statement.
struct Successors {
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t next = none;
  std::uint32_t jump = none;
};
Successors successors(const Function& function, const LabelIndex& labels, std::uint32_t index);

// The number of arguments a call passes: queued by the params on the paths to it, as a
// range, since a loop or a skipped call may queue more than the text before it shows.
struct ArgumentCount {
  static constexpr std::uint32_t unbounded = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t least = 0;
  std::uint32_t most = 0;
};

// What the paths from a function's entry reach: its statements, its calls with the
// arguments each passes, and its ways of ending.
struct FunctionPaths {
  std::vector<bool> reached;  // by statement
  struct CallSite {
    std::uint32_t statement;
    ArgumentCount arguments;
  };
  std::vector<CallSite> calls;  // reached calls, in statement order
  bool returns_value = false;   // a `ret` with a value is reached
  // The first statement reached that ends the function without a value: a `ret` alone,
  // or the last statement when running past it; for an empty function, none.
  std::optional<std::uint32_t> ends_without_value;
  bool empty_function_ends = false;
  // By statement, for a function with params: whether every way on from it meets a call
  // before the function ends, so that what a param there queues is sure to be resolved.
  std::vector<bool> call_ahead;

  bool can_end_without_value() const { return ends_without_value || empty_function_ends; }
};

FunctionPaths follow_paths(const Function& function, const LabelIndex& labels);
