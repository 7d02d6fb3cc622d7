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
  std::uint32_t slot_base;    // first word of the scalar slots, in `words`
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

  std::int64_t* values(const ActivationRecord& frame) { return words_.data() + frame.slot_base; }
  std::uint8_t* declared(const ActivationRecord& frame) {
    return reinterpret_cast<std::uint8_t*>(values(frame) +
                                           declared_offset(frame.function->slot_count));
  }
  VectorSlot* vectors(const ActivationRecord& frame) {
    return vectors_.data() + frame.vector_base;
  }

  // A fresh frame of `function` on top, its variables undeclared but for the constants;
  // none when it would take the stack past its memory budget. Queued arguments stay
  // where they are: binding them, and setting `param_base`, is the caller's part.
  ActivationRecord* push(const CompiledFunction& function, std::uint32_t return_pc) {
    std::uint32_t words = function.frame_words();
    if (words_.capacity() - words_.size() < words || frames_.capacity() == frames_.size() ||
        function.vector_count != 0) {
      if (!within_budget(function)) return nullptr;
    }
    auto slot_base = static_cast<std::uint32_t>(words_.size());
    std::int64_t* frame_words = words_.extend(words);
    const std::int64_t* initial = function.initial_frame.data();
    for (std::uint32_t i = 0; i < words; ++i) frame_words[i] = initial[i];
    auto vector_base = static_cast<std::uint32_t>(vectors_.size());
    if (function.vector_count != 0) clear_vectors(function.vector_count);
    ActivationRecord& frame = *frames_.extend(1);
    frame = {&function, return_pc, slot_base, vector_base, 0};
    return &frame;
  }

  // Discards the top frame with its vectors and the arguments it queued.
  void pop() {
    const ActivationRecord& frame = top();
    if (frame.function->vector_count != 0) free_vectors(frame);
    words_.shrink(frame.slot_base);
    params_.shrink(frame.param_base);
    frames_.shrink(frames_.size() - 1);
  }

  GrowableArray<QueuedParam>& params() { return params_; }

  // Gives the top frame's vector `slot` a new vector of `length` zeros, replacing the
  // one it had; false when the memory cannot be had.
  bool declare_vector(std::uint32_t slot, std::uint64_t length);

 private:
  bool within_budget(const CompiledFunction& function) const;
  void clear_vectors(std::uint32_t count);
  void free_vectors(const ActivationRecord& frame);

  GrowableArray<ActivationRecord> frames_;
  GrowableArray<std::int64_t> words_;
  GrowableArray<VectorSlot> vectors_;
  GrowableArray<QueuedParam> params_;
  // Elements of the vectors held by frames above the first: a recursion that declares
  // vectors must meet the budget as well. The first frame's vectors are the program's
  // data, as large as memory allows.
  std::uint64_t nested_vector_elements_ = 0;
};
