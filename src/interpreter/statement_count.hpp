#pragma once

// How many of the program's statements an instruction runs, as translation made it: the
// fused forms run two (see Translation::fuse), a run of params with its call runs them all,
// and the End past the last statement runs none. A function's opening declarations,
// which its frame makes, are its `entry`.
#include <array>
#include <cstddef>
#include <cstdint>

#include "interpreter/translated_function.hpp"

namespace statement_count_detail {

// By opcode: the statements an instruction of it runs; `params` for a run of params with its
// call, whose count its fields give.
inline constexpr std::uint8_t params = 255;
constexpr std::array<std::uint8_t, opcode_count> statements_by_opcode() {
  std::array<std::uint8_t, opcode_count> run{};
  run.fill(1);
  // A comparison fused with the CondGoto after it is the form with_jump of another.
  for (std::size_t op = 0; op < opcode_count; ++op) {
    const auto with_jump = static_cast<std::size_t>(opcode_table[op].with_jump);
    if (with_jump != op) run[with_jump] = 2;
  }
  for (Opcode op : {Opcode::AddThenGoto, Opcode::SubThenGoto, Opcode::MulThenAdd}) {
    run[static_cast<std::size_t>(op)] = 2;
  }
  run[static_cast<std::size_t>(Opcode::ParamsCall)] = params;
  run[static_cast<std::size_t>(Opcode::ParamsCallUnchecked)] = params;
  run[static_cast<std::size_t>(Opcode::End)] = 0;
  return run;
}
inline constexpr std::array<std::uint8_t, opcode_count> by_opcode = statements_by_opcode();

}  // namespace statement_count_detail

// The statements that the instruction at `pc` runs.
inline std::uint32_t statements_run(const Instruction& in, std::uint32_t pc) {
  const std::uint32_t run = statement_count_detail::by_opcode[static_cast<std::size_t>(in.op)];
  return run != statement_count_detail::params ? run : in.call_at() - pc + 1;
}
