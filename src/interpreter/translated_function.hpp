#pragma once

// What translation makes of a function: its instructions, one per statement but where
// two are fused, and the layout of its frame.
#include <atomic>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "interpreter/opcodes.hpp"
#include "program/function.hpp"

inline constexpr std::uint32_t missing_target = std::numeric_limits<std::uint32_t>::max();

struct VectorSlot;
class Interpreter;
struct ActivationRecord;
// Baseline code (see baseline_code.hpp): runs the function whose frame holds `values`,
// `declared` and `vectors` from the instruction `at`, and gives the index of the
// instruction the dispatch loop goes on with.
using BaselineCode = std::uint32_t (*)(std::int64_t* values, std::uint8_t* declared,
                                       VectorSlot* vectors, std::uint32_t at);

// What a compiled function hands back: the value of its `ret`, when it had one.
struct NativeReturn {
  std::int64_t value;
  std::int64_t has_value;  // 0 or 1
};

// Runs `frame` on to its return; the caller pops the frame. The frame of a call is pushed
// and bound as any call pushes it, and `at` is unused. A loop's entry takes the frame of a
// running function, its scalars, marks, vectors and queued params as they stand, and goes
// on from the instruction `at`, which a jump back lands on. Every report goes through
// `interpreter`, as the dispatch loop's do.
using NativeCode = NativeReturn (*)(Interpreter* interpreter, ActivationRecord* frame,
                                    std::uint64_t at);

// The entry of a function the compiling tier never takes up: it stays null.
inline const std::atomic<NativeCode> no_native_code{nullptr};

// One statement, translated. `a`, `b` and `c` are the slots of operand1, operand2 and
// operand3: a scalar slot of the frame (names, and immediates, which live in constant
// slots) or a vector slot, as the statement's operand roles say. Where a field holds
// something else, which depends on the opcode (see TACIT_OPCODES), it is read through the
// name of what it holds.
struct Instruction {
  Opcode op;
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  std::uint32_t target = missing_target;

  std::uint32_t jump_target() const { return target; }  // Field::Label
  std::uint32_t callee() const { return target; }       // Field::Callee
  std::uint32_t call_at() const { return target; }      // Field::CallAt
  unsigned shift() const { return target; }             // Field::Shift
  std::uint32_t size_index() const { return b; }        // Field::Size
  std::uint32_t result() const { return b; }            // Field::Result
  std::uint32_t param_count() const { return b; }       // Field::ParamCount
  bool discards_result() const { return c != 0; }       // Field::Discards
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

// A function translated for the dispatch loop: one instruction per statement plus a
// final End, and what a new frame of it starts with.
struct TranslatedFunction {
  const Function* source = nullptr;
  std::vector<Instruction> code;
  // A frame's scalar slots in words: the values of the names, of the constants and of
  // one slot that is never declared (for immediates without a value: empty, or too
  // large), then one declared mark a byte per slot. `initial_frame` holds a new frame's
  // content: names undeclared, constants declared with their values, and the
  // declarations that open the function already made (see `entry`).
  std::uint32_t slot_count = 0;
  std::uint32_t frame_words = 0;  // the size of `initial_frame`, read on every call
  std::size_t frame_bytes = 0;    // the whole frame: its record, scalar and vector slots
  std::vector<std::int64_t> initial_frame;
  // Where a call starts: past the opening declarations that `initial_frame` has made.
  std::uint32_t entry = 0;
  std::uint32_t vector_count = 0;
  // (k, slot of "$k") for every parameter name the function mentions, by k.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> parameter_slots;
  // Element counts of the vector declarations, by the declaration's `b`; negative
  // where the count is not a valid size.
  std::vector<std::int64_t> vector_sizes;
  // The function's baseline code, once the baseline tier has made it, which the dispatch
  // loop runs it in from then on: filled in by the tiering, on the thread of the run, in
  // code that is otherwise never changed.
  mutable BaselineCode baseline_code = nullptr;
  // And the code of each of its instructions, where baseline code calls it or returns into
  // it: null until then, and where it has none.
  mutable void* const* baseline_entries = nullptr;
  // The tiering's state that every call and jump back reads, kept here beside what they
  // read anyway: the calls and jumps back left before the function is hot (counted down by
  // the dispatch loop, set by the tiering when it counts them), the jumps back of them, and
  // where its machine code's entries, for a call and for a loop, are stored once the
  // compiling tier has them.
  mutable std::uint32_t heat = std::numeric_limits<std::uint32_t>::max();
  mutable std::uint32_t jumps_back = 0;
  mutable const std::atomic<NativeCode>* native_entry = &no_native_code;
  mutable const std::atomic<NativeCode>* loop_entry = &no_native_code;
};

// Whether the function with this index calls itself.
inline bool calls_itself(const TranslatedFunction& function, std::uint32_t index) {
  for (const Instruction& in : function.code) {
    if (in.op == Opcode::Call && in.callee() == index) return true;
  }
  return false;
}

// Whether some jump goes back: only then can a running loop enter the function.
inline bool has_jump_back(const TranslatedFunction& function) {
  for (std::uint32_t i = 0; i < function.code.size(); ++i) {
    const Instruction& in = function.code[i];
    if (info(in.op).fields[3] == Field::Label && in.jump_target() <= i) return true;
  }
  return false;
}
