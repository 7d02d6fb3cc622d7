#pragma once

#include <cstddef>
#include <cstdint>

#include "interpreter/compiled_function.hpp"
#include "interpreter/growable_array.hpp"

// A declared vector owns `elements`; an undeclared one has none.
struct VectorSlot {
  std::int64_t* elements;
  std::uint64_t length;
};

// One frame. Its variables live in the call stack's shared arrays from the bases on, so
// that a call allocates nothing in the common case.
struct ActivationRecord {
  const CompiledFunction* function;
  std::uint32_t return_pc;    // the call statement in the caller
  std::uint32_t slot_base;    // first scalar slot, in `values` and `declared`
  std::uint32_t vector_base;  // first vector slot
  std::uint32_t param_base;   // first argument this frame queued
};

// An argument queued by a param statement: the caller's slot it names, resolved when
// the call runs, and the statement, for the report when it cannot be resolved.
struct QueuedParam {
  std::uint32_t slot;
  std::uint32_t pc;
};

class CallStack {
 public:
  CallStack() = default;
  CallStack(const CallStack&) = delete;
  CallStack& operator=(const CallStack&) = delete;
  ~CallStack();

  std::size_t depth() const { return frames_.size(); }
  ActivationRecord& top() { return frames_.back(); }
  // The frame `n` below the top (0: the top).
  ActivationRecord& below_top(std::size_t n) { return frames_[frames_.size() - 1 - n]; }

  std::int64_t* values(const ActivationRecord& frame) { return values_.data() + frame.slot_base; }
  std::uint8_t* declared(const ActivationRecord& frame) {
    return declared_.data() + frame.slot_base;
  }
  VectorSlot* vectors(const ActivationRecord& frame) {
    return vectors_.data() + frame.vector_base;
  }

  // False when the frame would take the stack past its memory budget; nothing changes then.
  bool can_push(const CompiledFunction& function) const;
  // A fresh frame of `function` on top, its variables undeclared but for the constants.
  // Queued arguments stay where they are: binding them, and setting `param_base`, is
  // the caller's part.
  ActivationRecord& push(const CompiledFunction& function, std::uint32_t return_pc);
  // Discards the top frame with its vectors and the arguments it queued.
  void pop();

  GrowableArray<QueuedParam>& params() { return params_; }

 private:
  std::size_t bytes_after_push(const CompiledFunction& function) const;

  GrowableArray<ActivationRecord> frames_;
  GrowableArray<std::int64_t> values_;
  GrowableArray<std::uint8_t> declared_;
  GrowableArray<VectorSlot> vectors_;
  GrowableArray<QueuedParam> params_;
};
