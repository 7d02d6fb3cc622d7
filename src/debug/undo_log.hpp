#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "interpreter/call_stack.hpp"
#include "interpreter/translated_function.hpp"

// The call that made a frame: its statement in the caller, the arguments it passed.
struct CallMade {
  std::uint32_t statement;
  std::uint32_t arguments;
};

// What the last statements of a run changed, so that they can be undone in place and
// done again: a statement of this code changes a scalar or an element, declares, queues
// a param, or pushes or pops a frame, and the log keeps what it replaced. Every change
// keeps the other side of itself: undone, it holds what the statement made; done again,
// what it replaced. So one swap undoes it and the same swap does it again, and going on
// after going back takes nothing from the program's input.
//
// It keeps the last `limit` statements, and of the frames and vectors they replaced at
// most `limit` * saved_words_per_statement words; older statements are forgotten.
class UndoLog {
 public:
  static constexpr std::uint64_t saved_words_per_statement = 4;

  explicit UndoLog(CallStack& stack) : stack_(stack) {}
  UndoLog(const UndoLog&) = delete;
  UndoLog& operator=(const UndoLog&) = delete;
  ~UndoLog() { clear(); }

  // Forgets every statement (0: records none).
  void clear();
  void limit(std::uint64_t statements);
  std::uint64_t limit() const { return limit_; }
  bool recording() const { return limit_ != 0; }

  // Before the statement at `pc` of the top frame runs; `calls` are the run's frames.
  // Only at the present: nothing undone.
  void record(const TranslatedFunction& function, std::uint32_t pc,
              const std::vector<CallMade>& calls);
  // The frame a call has just pushed, its arguments bound.
  void pushed();
  // The top frame is about to return to its caller: an `End` past its last statement,
  // counted with the statement before it.
  void returning(const TranslatedFunction& function, const std::vector<CallMade>& calls);

  // Statements that can be undone, and those undone.
  std::size_t done() const { return steps_.size() - undone_; }
  std::size_t undone() const { return undone_; }
  // Undoes the last statement done, or does again the first undone: its statement, in
  // the function of the top frame before it ran. `calls` follows the frames.
  std::uint32_t undo(std::vector<CallMade>& calls);
  std::uint32_t redo(std::vector<CallMade>& calls);
  // The statement the first undone one is: where the run stands.
  std::uint32_t next_statement() const { return steps_[steps_.size() - undone_].pc; }

 private:
  // A frame out of the stack, with what it owns, or the tail of the param queue.
  struct Saved {
    const TranslatedFunction* function = nullptr;
    ActivationRecord record{};
    CallMade call{};
    std::vector<std::int64_t> words;  // its scalars and their declared marks
    std::vector<VectorSlot> vectors;
    std::vector<QueuedParam> queue;
  };
  enum class Kind : std::uint8_t { Scalar, Element, Vector, Queue, Frame };
  struct Change {
    Kind kind = Kind::Scalar;
    std::uint8_t other_declared = 0;
    // A scalar's value, an element's or a vector's slot.
    void* where = nullptr;
    // A scalar's declared mark, an element's index, a vector's length, a queue's base.
    std::uintptr_t aux = 0;
    // A scalar's or an element's value, a vector's elements.
    std::int64_t other = 0;
    // A queue's tail, a frame out of the stack (none: the frame is on it).
    std::unique_ptr<Saved> saved;
  };
  struct Step {
    std::uint32_t pc;
    std::uint32_t changes;
  };

  void scalar(std::int64_t* value, std::uint8_t* declared);
  void queue(std::size_t base);
  Change& add(Kind kind);
  void swap(Change& change, std::vector<CallMade>& calls);
  void swap_queue(Change& change);
  void lift_frame(Saved& saved, std::vector<CallMade>& calls);
  void put_back_frame(Saved& saved, std::vector<CallMade>& calls);
  void release(Change& change);
  void forget_oldest();

  CallStack& stack_;
  std::uint64_t limit_ = 0;
  std::deque<Step> steps_;
  std::deque<Change> changes_;
  std::size_t undone_ = 0;
  std::size_t changes_undone_ = 0;
  std::uint64_t saved_words_ = 0;  // of the frames and vectors replaced
};
