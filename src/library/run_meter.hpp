#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "console/input.hpp"
#include "interpreter/call_stack.hpp"
#include "interpreter/statement_count.hpp"
#include "interpreter/translated_function.hpp"
#include "tacit/tacit.hpp"

// What ends a run at one of the host's limits.
struct LimitReached {
  tacit::Limit limit;
};

// Watches a library run (see NoObserver): counts its statements, calls and depth, and
// ends it with LimitReached at the first of its limits. On code translated statement by
// statement, which a statement limit needs to stop exactly at its count, each step is one
// statement; on fused code a step counts what its instruction runs (statement_count.hpp).
// The clock is read every `clock_interval` steps, which keeps a time limit within
// microseconds.
class RunMeter {
 public:
  static constexpr bool active = true;

  RunMeter(const tacit::Limits& limits, CallStack& frames);

  void step(const TranslatedFunction& function, std::uint32_t pc, std::size_t /*depth*/) {
    const Instruction& in = function.code[pc];
    // None for the end past the last statement, which is the engine's, not the program's.
    const std::uint32_t run = statements_run(in, pc);
    if (run > statement_limit_ - statements_) [[unlikely]] {
      throw LimitReached{tacit::Limit::Statements};
    }
    statements_ += run;
    if (--clock_countdown_ == 0) [[unlikely]] {
      check_clock();
    }
    if (memory_limit_ != no_limit && in.op == Opcode::DeclareVector) check_vector(function, in);
  }

  void entered(const TranslatedFunction& callee, std::size_t depth) {
    ++calls_;
    reached_ = std::max(reached_, frames_.frame_bytes());
    statements_ += callee.entry;
    if (depth > depth_limit_) throw LimitReached{tacit::Limit::CallDepth};
    if (depth > deepest_) deepest_ = static_cast<std::uint32_t>(depth);
    if (memory_limit_ != no_limit) check_memory(0);
  }

  void left(std::size_t /*depth*/) {}
  void read(ReadOutcome /*outcome*/, const TranslatedFunction& /*function*/,
            std::ptrdiff_t /*pc*/) {}

  // Once the run has ended, with the statement of the top frame's code where a fault was
  // reported, if one was: counts main's opening declarations, which its frame made, and
  // takes back the second statement of a fused pair whose first met the fault, and tells
  // the call stack how far its frames reached, which a fault may have passed unseen.
  void ended(std::optional<std::uint32_t> fault_at);

  std::uint64_t statements() const { return statements_; }
  std::uint64_t calls() const { return calls_; }
  // Main's frame is there before the first statement; none where main is missing.
  std::uint32_t deepest() const { return deepest_; }

 private:
  static constexpr std::uint64_t no_limit = std::numeric_limits<std::uint64_t>::max();
  static constexpr std::uint64_t clock_interval = 1024;

  void check_clock();
  // Ends the run if a vector of `in`'s size, in place of the one its slot holds, would
  // take the run past its memory.
  void check_vector(const TranslatedFunction& function, const Instruction& in) const;
  // Ends the run if `more` bytes than it holds would take it past its memory.
  void check_memory(std::uint64_t more) const;

  CallStack& frames_;
  std::size_t reached_ = 0;  // the most bytes of frames at once
  std::uint64_t statements_ = 0;
  std::uint64_t clock_countdown_ = clock_interval;
  std::uint64_t calls_ = 0;
  std::uint32_t deepest_ = 1;
  std::uint64_t statement_limit_;
  std::size_t depth_limit_;
  std::uint64_t memory_limit_;
  std::chrono::steady_clock::time_point deadline_;
};
