#pragma once

// The frames of a run: one region of memory holding every frame, its scalars, their
// declared marks and its vector slots side by side, and the queue of params not passed yet.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "interpreter/growable_array.hpp"
#include "interpreter/translated_function.hpp"
#include "interpreter/vector_budget.hpp"

// A declared vector owns `elements`; an undeclared one has none.
struct VectorSlot {
  std::int64_t* elements;
  std::uint64_t length;
};

// One frame: this record, then its scalar slots (values, then declared marks), then its
// vector slots (TranslatedFunction::frame_bytes in all), end to end with the other frames.
struct ActivationRecord {
  const TranslatedFunction* function;
  ActivationRecord* caller;  // none for main's first frame
  std::uint32_t return_pc;   // the call statement in the caller
  std::uint32_t param_base;  // first argument this frame queued
#if UINTPTR_MAX == UINT32_MAX
  // Where pointers are half as wide (WebAssembly), the room they take on a 64-bit machine:
  // the call stack overflows at the same depth everywhere.
  std::uint64_t unused = 0;
#endif
};
static_assert(sizeof(ActivationRecord) == 24, "a frame's record takes the same room everywhere");

// An argument queued by a param statement: the caller's slot it names, resolved when
// the call runs, and the statement, for the report when it cannot be resolved.
struct QueuedParam {
  std::uint32_t slot;
  std::uint32_t pc;
};

// Frames live in one region of address space reserved at the start, which the system
// backs with memory page by page as frames first reach it. Frames never move, so a call
// allocates nothing and the dispatch loop may keep pointers into the top frame. The size
// of the region is the budget of nesting, counted in frame_bytes and nothing else: a call
// is refused only when its frame does not fit. Vectors have a budget of their own.
class CallStack {
 public:
  CallStack();
  CallStack(const CallStack&) = delete;
  CallStack& operator=(const CallStack&) = delete;
  ~CallStack();

  std::size_t depth() const { return depth_; }
  ActivationRecord& top() { return *top_; }
  // For a watcher that reads the frames between steps; none before the first push.
  const ActivationRecord* top_frame() const { return top_; }

  static std::int64_t* values(ActivationRecord& frame) {
    return reinterpret_cast<std::int64_t*>(&frame + 1);
  }
  // `function` is the frame's own, for callers that have it at hand.
  static std::uint8_t* declared(ActivationRecord& frame, const TranslatedFunction& function) {
    return reinterpret_cast<std::uint8_t*>(values(frame) + declared_offset(function.slot_count));
  }
  static std::uint8_t* declared(ActivationRecord& frame) {
    return declared(frame, *frame.function);
  }
  static VectorSlot* vectors(ActivationRecord& frame, const TranslatedFunction& function) {
    return reinterpret_cast<VectorSlot*>(values(frame) + function.frame_words);
  }
  static VectorSlot* vectors(ActivationRecord& frame) { return vectors(frame, *frame.function); }
  static const std::int64_t* values(const ActivationRecord& frame) {
    return values(const_cast<ActivationRecord&>(frame));
  }
  static const std::uint8_t* declared(const ActivationRecord& frame) {
    return declared(const_cast<ActivationRecord&>(frame));
  }
  static const VectorSlot* vectors(const ActivationRecord& frame) {
    return vectors(const_cast<ActivationRecord&>(frame));
  }

  // A fresh frame of `function` on top, its variables undeclared but for the constants;
  // none when the region has no room for it. Queued arguments stay where they are:
  // binding them is the caller's part.
  [[gnu::always_inline]] ActivationRecord* push(const TranslatedFunction& function,
                                                std::uint32_t return_pc) {
    ActivationRecord* frame = push_without_scalars(function, return_pc);
    if (frame != nullptr) {
      copy_blocks(values(*frame), function.initial_frame.data(), function.frame_words);
    }
    return frame;
  }

  // The same for compiled code, which keeps its scalars in registers: the scalar part is
  // left as it is, for compiled code to write where a report or a call reads it.
  [[gnu::always_inline]] ActivationRecord* push_without_scalars(const TranslatedFunction& function,
                                                                std::uint32_t return_pc) {
    // Read before the frame is written, which may alias anything.
    const std::size_t bytes = function.frame_bytes;
    const bool has_vectors = function.vector_count != 0;
    std::byte* const at = free_;
    if (static_cast<std::size_t>(end_ - at) < bytes) return nullptr;
    auto* frame = new (at)
        ActivationRecord{&function, top_, return_pc, static_cast<std::uint32_t>(params_.size())};
    free_ = at + bytes;
    top_ = frame;
    ++depth_;
    if (has_vectors) clear_vectors(*frame);
    return frame;
  }

  // Discards the top frame with its vectors and the arguments it queued. `function` is
  // the frame's own, for callers that have it at hand. Push and pop are always inlined:
  // baseline code's calls, made by clang, must not call them.
  void pop() { pop(*top_->function); }
  [[gnu::always_inline]] void pop(const TranslatedFunction& function) {
    ActivationRecord* frame = top_;
    if (function.vector_count != 0) free_vectors(*frame);
    params_.shrink(frame->param_base);
    free_ = reinterpret_cast<std::byte*>(frame);
    top_ = frame->caller;
    --depth_;
  }

  // Compiled code calls compiled code without a record: the callee's frame is only the
  // room past its caller's, and the top stays the last frame with a record. Where a slow
  // path reads the top frame, the running compiled `frame` of `function`, whose own queue
  // holds `queued` params, is adopted: given the record a push would have given it and
  // made the top, with the free memory right past it. False when it was the top already.
  bool adopt(ActivationRecord& frame, const TranslatedFunction& function, std::size_t queued) {
    free_ = reinterpret_cast<std::byte*>(&frame) + function.frame_bytes;
    if (top_ == &frame) return false;
    new (&frame)
        ActivationRecord{&function, top_, 0, static_cast<std::uint32_t>(params_.size() - queued)};
    top_ = &frame;
    ++depth_;
    return true;
  }
  // Makes the frame below an adopted `frame` the top again.
  void release(ActivationRecord& frame) {
    top_ = frame.caller;
    --depth_;
  }

  // What compiled code reads and changes in place: where the free memory starts, where
  // the region ends (it never moves) and the size of params().
  struct Cursor {
    std::byte** free;
    std::byte* const* end;
    std::size_t* queued;
  };
  Cursor cursor() { return {&free_, &end_, params_.size_address()}; }

  // How far into the region a run's frames have reached at most, where a watcher of every
  // push knows it: the rest was never touched, and giving it back costs nothing. Unknown,
  // the whole region is given back.
  void reached_at_most(std::size_t bytes) { reached_ = bytes; }

  // What the run holds: the bytes of its frames, the elements of its vectors.
  std::size_t frame_bytes() const { return static_cast<std::size_t>(free_ - region_); }
  std::uint64_t vector_elements() const { return vector_budget_.taken(); }

  GrowableArray<QueuedParam>& params() { return params_; }
  const GrowableArray<QueuedParam>& params() const { return params_; }

  // Gives the top frame's vector `slot` a new vector of `length` zeros, replacing the
  // one it had; false when the memory cannot be had or is past the vectors' budget.
  bool declare_vector(std::uint32_t slot, std::uint64_t length);
  // Frees a vector taken out of its slot (by a debugger that kept it).
  void discard_vector(VectorSlot vector);

 private:
  // Frames are small: whole blocks, with no loop for the common sizes, beat a call of
  // memcpy. `words` is a multiple of frame_block_words.
  [[gnu::always_inline]] static void copy_blocks(std::int64_t* to, const std::int64_t* from,
                                                 std::uint32_t words) {
    auto block = [&](std::uint32_t i) {
      std::memcpy(to + i * frame_block_words, from + i * frame_block_words,
                  frame_block_words * sizeof(std::int64_t));
    };
    switch (words / frame_block_words) {
      case 4: block(3); [[fallthrough]];
      case 3: block(2); [[fallthrough]];
      case 2: block(1); [[fallthrough]];
      case 1: block(0); [[fallthrough]];
      case 0: return;
      default:
        for (std::uint32_t i = 0; i < words / frame_block_words; ++i) block(i);
    }
  }
  void clear_vectors(ActivationRecord& frame);
  void free_vectors(ActivationRecord& frame);

  std::byte* region_ = nullptr;
  std::size_t region_bytes_ = 0;
  std::byte* free_ = nullptr;
  std::byte* end_ = nullptr;
  ActivationRecord* top_ = nullptr;
  std::size_t depth_ = 0;
  GrowableArray<QueuedParam> params_;
  VectorBudget vector_budget_;
  // Last, where it moves none of the fields the dispatch loop reads.
  std::size_t reached_ = SIZE_MAX;
};
