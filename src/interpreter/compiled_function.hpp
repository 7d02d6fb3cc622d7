#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "program/function.hpp"

// What the engine executes. Most codes are the statement types themselves; the rest are
// forms that translation chooses where it can see that they behave the same.
enum class Opcode : std::uint8_t {
  DeclareScalar,
  DeclareVector,
  Copy,
  LoadElement,
  StoreElement,
  ReadScalar,
  WriteScalar,
  ReadElement,
  WriteElement,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Less,
  LessEqual,
  NotEqual,
  Equal,
  GreaterEqual,
  Greater,
  Or,
  And,
  Not,
  Label,
  Goto,
  CondGoto,
  Param,
  Call,
  Ret,        // without a value
  RetValue,
  End,        // past the last statement: a return without a value
  Unsupported,
  // A comparison followed by a conditional jump on its destination: stores the 1 or 0,
  // then jumps on it, skipping the jump statement itself.
  LessJump,
  LessEqualJump,
  NotEqualJump,
  EqualJump,
  GreaterEqualJump,
  GreaterJump,
  // The first of a run of params followed by a call: the whole call in one step when
  // nothing else is queued. `target` is the call statement, `b` the number of params.
  ParamsCall,
  // Forms that skip the declared marks: every scalar they read or write is declared on
  // every path to them (see DeclarationFlow). The vector and index checks stay.
  ParamsCallUnchecked,
  CopyUnchecked,
  LoadElementUnchecked,
  StoreElementUnchecked,
  AddUnchecked,
  SubUnchecked,
  MulUnchecked,
  DivUnchecked,
  ModUnchecked,
  LessUnchecked,
  LessEqualUnchecked,
  NotEqualUnchecked,
  EqualUnchecked,
  GreaterEqualUnchecked,
  GreaterUnchecked,
  OrUnchecked,
  AndUnchecked,
  NotUnchecked,
  CondGotoUnchecked,
  RetValueUnchecked,
  LessJumpUnchecked,
  LessEqualJumpUnchecked,
  NotEqualJumpUnchecked,
  EqualJumpUnchecked,
  GreaterEqualJumpUnchecked,
  GreaterJumpUnchecked,
  // An unchecked division or remainder whose divisor is an immediate power of two,
  // 2^target with target at least 1.
  DivideByPowerOfTwo,
  RemainderByPowerOfTwo,
  // An unchecked addition or subtraction followed by a goto, as a loop's step and its
  // jump back: `target` is the goto's.
  AddThenGoto,
  SubThenGoto,
  // An unchecked multiplication and the unchecked addition after it, as in an index
  // i * n + k: the addition is the next instruction, run with its own operands.
  MulThenAdd,
};

inline constexpr std::size_t opcode_count = static_cast<std::size_t>(Opcode::MulThenAdd) + 1;

static_assert(static_cast<std::size_t>(Opcode::Ret) == static_cast<std::size_t>(StmtType::Ret),
              "the opcodes of the statement types are their codes");

inline constexpr std::uint32_t missing_target = std::numeric_limits<std::uint32_t>::max();

// One statement, translated. `a`, `b` and `c` are the slots of operand1, operand2 and
// operand3: a scalar slot of the frame (names, and immediates, which live in constant
// slots) or a vector slot, as the statement's operand roles say. `target` is the index of
// the statement to continue with after a jump, or the called function.
struct Instruction {
  Opcode op;
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  std::uint32_t target = missing_target;
};

// Where a frame's declared marks start, in words from its first slot.
inline std::uint32_t declared_offset(std::uint32_t slot_count) { return slot_count; }
// A frame's scalar part, rounded up to whole blocks so that a call copies it in blocks.
inline constexpr std::uint32_t frame_block_words = 4;
inline std::uint32_t frame_words_for(std::uint32_t slot_count) {
  std::uint32_t words = slot_count + (slot_count + 7) / 8;
  return (words + frame_block_words - 1) / frame_block_words * frame_block_words;
}

inline std::uint32_t operand_slot(const Instruction& in, std::uint8_t operand) {
  return operand == 1 ? in.a : operand == 2 ? in.b : in.c;
}

// A function ready to run: one instruction per statement plus a final End, and what a
// new frame of it starts with.
struct CompiledFunction {
  const Function* source = nullptr;
  std::vector<Instruction> code;
  // A frame's scalar slots in words: the values of the names, of the constants and of
  // one slot that is never declared (for immediates without a value: empty, or too
  // large), then one declared mark a byte per slot. `initial_frame` holds a new frame's
  // content: names undeclared, constants declared with their values. Since the names
  // Declarations that open the function may be done here already (see `entry`).
  std::uint32_t slot_count = 0;
  std::uint32_t frame_words = 0;  // the size of `initial_frame`, read on every call
  std::size_t frame_bytes = 0;  // the whole frame: its record, scalar and vector slots
  std::vector<std::int64_t> initial_frame;
  // Where a call starts: past the opening declarations that `initial_frame` has made.
  std::uint32_t entry = 0;
  std::uint32_t vector_count = 0;
  // (k, slot of "$k") for every parameter name the function mentions, by k.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> parameter_slots;
  // Element counts of the vector declarations, by the declaration's `b`; negative
  // where the count is not a valid size.
  std::vector<std::int64_t> vector_sizes;
};
