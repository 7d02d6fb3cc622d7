#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "debug/call_path_tree.hpp"
#include "debug/debug_options.hpp"
#include "debug/input_diagnostics.hpp"
#include "debug/run_statistics.hpp"
#include "debug/statement_trace.hpp"
#include "interpreter/interpreter.hpp"
#include "interpreter/translated_function.hpp"
#include "program/function.hpp"

// Watches a run translated statement by statement (see NoObserver): counts, traces and
// limits the statements, and keeps a stack of its own beside the engine's, so that it
// knows at every moment the statement and the call path that are running.
class RunObserver {
 public:
  static constexpr bool active = true;

  struct Settings {
    StatementTrace* trace = nullptr;
    InputDiagnostics* input = nullptr;
    bool profile = false;
    std::uint64_t step_limit = no_step_limit;
  };

  RunObserver(Interpreter& interpreter, Settings settings)
      : interpreter_(interpreter),
        functions_(interpreter.functions),
        settings_(settings),
        statistics_(functions_) {}

  void step(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth) {
    if (settings_.trace != nullptr) [[unlikely]] {
      traced_step(function, pc, depth);
    } else {
      count_step(function, pc);
    }
  }

  void entered(const TranslatedFunction& callee, std::size_t depth) {
    statistics_.called();
    statistics_.nested(depth);
    std::uint32_t function = index(*callee.source);
    const Frame& caller = frames_.back();
    CallPathTree::Node path = caller.path;
    std::uint32_t repeats = 0;
    if (settings_.profile) {
      if (depth <= profile_depth_limit) {
        path = paths_.child(path, function);
      } else if (caller.function == function && caller.repeats_past_path != another_came_between) {
        repeats = caller.repeats_past_path + 1;
        paths_.repeated(path, repeats);
      } else {
        repeats = another_came_between;
        paths_.cut(path);
      }
    }
    frames_.push_back({.function = function,
                       .pc = no_statement_yet,
                       .path = path,
                       .repeats_past_path = repeats,
                       .counts = statistics_.statement_counts(function)});
  }

  void left(std::size_t /*depth*/) { frames_.pop_back(); }

  void read(ReadOutcome outcome, const TranslatedFunction& function, std::ptrdiff_t pc) {
    if (outcome == ReadOutcome::Number) [[likely]] {
      return;
    }
    // The read is done: its trace shows what it left before the warning says why.
    if (settings_.trace != nullptr) settings_.trace->finish(interpreter_.top_frame());
    if (settings_.input != nullptr) settings_.input->met(outcome, function.source->statements[pc]);
  }

  const RunStatistics& statistics() const { return statistics_; }
  const CallPathTree& paths() const { return paths_; }

 private:
  // A deep recursion would make paths, and the profile, grow with the square of its depth.
  static constexpr std::size_t profile_depth_limit = 1000;
  static constexpr std::uint32_t no_statement_yet = UINT32_MAX;
  static constexpr std::uint32_t another_came_between = UINT32_MAX;

  struct Frame {
    std::uint32_t function;  // index in `functions_`
    std::uint32_t pc;        // the statement running, or the last that ran
    CallPathTree::Node path;
    // Past the depth the paths follow: how many calls of the path's last function by
    // itself led here, or another_came_between.
    std::uint32_t repeats_past_path;
    std::uint64_t* counts;  // the function's statement counters
  };

  std::uint32_t index(const Function& function) const {
    return static_cast<std::uint32_t>(&function - functions_.data());
  }

  // Counts and limits the statement at `pc`; false for the end past the last statement,
  // which is the engine's, not the program's.
  bool count_step(const TranslatedFunction& function, std::uint32_t pc) {
    const Opcode op = function.code[pc].op;
    if (frames_.empty()) {
      if (op == Opcode::End) return false;
      start(*function.source);
    }
    Frame& frame = frames_.back();
    // Where a conditional jump went shows at the next step, which is always in its frame;
    // a jump to a label that ends the function steps to the end, so this comes first.
    if (after_branch_) [[unlikely]] {
      statistics_.branched(frame.function, frame.pc, pc != frame.pc + 1);
    }
    after_branch_ = op == Opcode::CondGoto;
    if (op == Opcode::End) return false;
    frame.pc = pc;
    if (executed_ == settings_.step_limit) stop();
    ++executed_;
    ++frame.counts[pc];
    if (settings_.profile) paths_.executed(frame.path);
    return true;
  }
  // Out of line, so that the step of a run without a trace stays small.
  void traced_step(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth);
  void start(const Function& main);
  [[noreturn]] void stop();

  Interpreter& interpreter_;
  const std::vector<Function>& functions_;
  Settings settings_;
  std::uint64_t executed_ = 0;
  bool after_branch_ = false;  // the last statement was a conditional jump
  RunStatistics statistics_;
  CallPathTree paths_;
  std::vector<Frame> frames_;
};
