#pragma once

#include <cstddef>
#include <cstdint>

#include "check/function_paths.hpp"
#include "program/function.hpp"
#include "program/instruction_set.hpp"

// A $k that a function reads, counted as k + 1, and the operand that reads it; a count of
// 0 when there is none.
struct ParameterRead {
  std::uint64_t count = 0;
  std::size_t line = 0;
  OperandIndex operand = 0;
};

// The highest $k the function uses anywhere, and where it is first used.
ParameterRead highest_parameter_read(const Function& function);

// The highest count such that every path from the function's entry reads a $k of at
// least that count before it can end, return, call or declare a $k: a call that passes
// fewer arguments fails for certain. A path that loops without such a read does not
// count, and a function too large to follow within the budget gives 0. The operand is
// where one path reads it.
ParameterRead parameter_read_on_every_path(const Function& function, const LabelIndex& labels);
