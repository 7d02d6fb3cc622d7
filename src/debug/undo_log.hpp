#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "debug/ring_buffer.hpp"
#include "interpreter/call_stack.hpp"
#include "interpreter/translated_function.hpp"

// A pointer kept in a 64-bit field of a change, and back, whatever the width of pointers
// (WebAssembly's are 32 bits).
template <class Integer>
Integer address_bits(const void* pointer) {
  return static_cast<Integer>(reinterpret_cast<std::uintptr_t>(pointer));
}
template <class Pointee, class Integer>
Pointee* from_address_bits(Integer bits) {
  return reinterpret_cast<Pointee*>(static_cast<std::uintptr_t>(bits));
}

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
  // Only at the present: nothing undone. Inlined for the statements that store a scalar,
  // nearly all of them: a run pays a few stores a statement.
  void record(const TranslatedFunction& function, std::uint32_t pc,
              const std::vector<CallMade>& calls) {
    if (room_ == 0) [[unlikely]]
      make_room();
    --room_;
    const Instruction& in = function.code[pc];
    if (stores_operand1[static_cast<std::size_t>(in.op)]) [[likely]] {
      std::int64_t* value = CallStack::values(stack_.top()) + in.a;
      std::uint8_t* declared = CallStack::declared(stack_.top(), function) + in.a;
      changes_.push_back({.where = value,
                          .aux = address_bits<std::uint64_t>(declared),
                          .other = *value,
                          .pc = pc,
                          .kind = Kind::Scalar,
                          .other_declared = *declared,
                          .first = true});
      return;
    }
    pc_ = pc;
    starting_ = true;
    record_changes(function, pc, calls);
    if (starting_) add({.kind = Kind::Nothing});
  }
  // The frame a call has just pushed, its arguments bound.
  void pushed();
  // A front end is about to change `value` where the run stands: the change counts with
  // the last statement run, so that going back before it shows the value it replaced.
  void assigning(std::int64_t* value);
  // The top frame is about to return to its caller: an `End` past its last statement,
  // counted with the statement before it.
  void returning(const TranslatedFunction& function, const std::vector<CallMade>& calls);

  // Statements that can be undone, and those undone.
  std::size_t done() const { return statements() - undone_; }
  std::size_t undone() const { return undone_; }
  // Undoes the last statement done, or does again the first undone: its statement, in
  // the function of the top frame before it ran. `calls` follows the frames.
  std::uint32_t undo(std::vector<CallMade>& calls);
  std::uint32_t redo(std::vector<CallMade>& calls);
  // The statement the first undone one is: where the run stands.
  std::uint32_t next_statement() const { return changes_[changes_.size() - changes_undone_].pc; }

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
  // Those from Vector on hold something to free.
  enum class Kind : std::uint8_t { Nothing, Scalar, Value, Element, Vector, Queue, Frame };
  // One change of a statement, the first bearing the statement; one that changes
  // nothing has one change of Nothing. Small, as nearly every statement makes one.
  struct Change {
    // A scalar's value (a Value's: a declared one's or an element's), an element's or a
    // vector's slot; a queue's tail, or a frame out
    // of the stack (none: the frame is on it), which it owns.
    void* where = nullptr;
    // A scalar's declared mark, an element's index, a vector's length, a queue's base.
    std::uint64_t aux = 0;
    // A scalar's or an element's value, a vector's elements.
    std::int64_t other = 0;
    std::uint32_t pc = 0;
    Kind kind = Kind::Nothing;
    std::uint8_t other_declared = 0;
    bool first = false;
  };
  static_assert(sizeof(Change) == 32);
  // The opcodes whose one change is the scalar of their first operand (those that only
  // read it change nothing, and swap it for itself).
  static constexpr std::array<bool, opcode_count> stores_operand1 = [] {
    std::array<bool, opcode_count> stores{};
    for (std::size_t op = 0; op < opcode_count; ++op) {
      stores[op] = opcode_table[op].fields[0] == Field::Scalar &&
                   static_cast<Opcode>(op) != Opcode::MulThenAdd;
    }
    return stores;
  }();

  // Forgets the oldest statements, as many as the setting leaves room for, and more
  // when what they saved is past its share.
  void make_room();
  void keep_words(std::uint64_t words);
  // The words the saved frames and vectors may hold, as far as a count goes.
  std::uint64_t saved_budget() const {
    return limit_ > UINT64_MAX / saved_words_per_statement ? UINT64_MAX
                                                           : limit_ * saved_words_per_statement;
  }

  void record_changes(const TranslatedFunction& function, std::uint32_t pc,
                      const std::vector<CallMade>& calls);
  void scalar(std::int64_t* value, std::uint8_t* declared) {
    add({.where = value,
         .aux = address_bits<std::uint64_t>(declared),
         .other = *value,
         .kind = Kind::Scalar,
         .other_declared = *declared});
  }
  void queue(std::size_t base);
  void add(Change change) {
    change.first = starting_;
    change.pc = pc_;
    starting_ = false;
    if (change.kind >= Kind::Vector || !change.first)
      specials_.push_back(position(changes_.size()));
    changes_.push_back(change);
  }
  // Where the change at `index` stands among all those ever recorded.
  std::uint64_t position(std::size_t index) const { return forgotten_ + index; }
  void swap(Change& change, std::vector<CallMade>& calls);
  void swap_queue(Change& change);
  void lift_frame(Saved& saved, std::vector<CallMade>& calls);
  void put_back_frame(Saved& saved, std::vector<CallMade>& calls);
  void release(Change& change);
  // The oldest statements, about `statements` of them, the first done.
  void forget(std::size_t statements);

  CallStack& stack_;
  std::uint64_t limit_ = 0;
  RingBuffer<Change> changes_;
  // The positions of the changes that own something or are not their statement's first,
  // which are few: forgetting the others is only moving the front.
  RingBuffer<std::uint64_t> specials_;
  std::uint64_t forgotten_ = 0;  // changes
  // Statements kept: as many as at the last count, and those recorded since, out of the
  // room given then (counted so, a statement costs one count, not two).
  std::size_t statements() const { return statements_ + (room_given_ - room_); }
  void count_statements() {
    statements_ = statements();
    room_given_ = room_;
  }
  std::size_t statements_ = 0;
  std::size_t undone_ = 0;
  std::size_t changes_undone_ = 0;
  // The statement being recorded, and whether it has no change yet.
  std::uint32_t pc_ = 0;
  bool starting_ = false;
  std::uint64_t saved_words_ = 0;  // of the frames and vectors replaced
  std::uint64_t room_ = 0;         // statements to record before forgetting old ones
  std::uint64_t room_given_ = 0;
};
