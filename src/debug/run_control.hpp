#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/input.hpp"
#include "debug/breakpoints.hpp"
#include "debug/debug_options.hpp"
#include "debug/undo_log.hpp"
#include "interpreter/interpreter.hpp"

// Why a run is stopped, before the statement of its top frame, or why it ended.
enum class StopReason : std::uint8_t {
  Entry,  // before main's first statement
  Breakpoint,
  Step,        // a step, next or finish is done
  Pause,       // asked for from outside: Ctrl-C, a front end
  Watch,       // a watched scalar changed
  WatchScope,  // the frame of a watched scalar has returned
  Fault,       // a report that ends the run: the message is on standard output
  Exited,      // the run is over
};

struct StopEvent {
  StopReason reason = StopReason::Entry;
  int number = 0;  // the breakpoint's or the watchpoint's
  bool temporary = false;
  // A watched scalar: its name and its values before and after (none: undeclared).
  std::string watched;
  std::optional<std::int64_t> old_value;
  std::optional<std::int64_t> new_value;
  // A breakpoint's condition that could not be worked out, and why.
  std::string condition_error;
  // A fault: its message, composed; the message itself and its arguments.
  std::string fault_text;
  MessageId fault = Message::OutOfMemory;
  std::vector<std::string> fault_args;
  int exit_status = 0;  // a fault's, or the ended run's
  // Going back: it went back over a write, whose output stays written; it met the start
  // of the history kept.
  bool output_kept = false;
  bool history_start = false;
  // Going back: the watches deleted, numbers and names, whose frames are not there.
  std::vector<std::pair<int, std::string>> watches_gone;

  static StopEvent of(StopReason reason, int number = 0) {
    StopEvent event;
    event.reason = reason;
    event.number = number;
    return event;
  }
};

// Where going back stops: the statement before, the one before in this frame or a
// caller's, the call of this frame, the last breakpoint or watched change.
enum class Rewind : std::uint8_t { Step, Next, Finish, Continue };

// How a stopped run goes on. `level` counts frames from the top: finish leaves that frame.
enum class ResumeMode : std::uint8_t { Continue, Step, Next, Finish };
struct Resumption {
  ResumeMode mode = ResumeMode::Continue;
  std::size_t level = 0;
};

class RunControl;

// What a run does when it stops: it waits for a front end, or writes and goes on. Called
// on the thread of the run, which stays stopped until it returns.
class StopHandler {
 public:
  virtual ~StopHandler() = default;
  virtual Resumption stopped(RunControl& run, const StopEvent& event) = 0;
  // Something asked for attention from outside (RunControl::request_attention).
  virtual void attend(RunControl& /*run*/) {}
  // Whether a breakpoint's condition holds in the top frame; one that cannot be worked
  // out stops the run, as one that holds.
  virtual bool holds(RunControl& /*run*/, const std::string& /*condition*/) { return true; }
  // A log point is hit.
  virtual void log(RunControl& /*run*/, const Breakpoint& /*breakpoint*/) {}
};

// Watches a run (an observer of the dispatch loop) and stops it where it is asked to:
// at breakpoints, after steps, when a watched scalar changes, when asked from outside.
// Keeps for each frame its statement and how many arguments its call passed, which
// RunInspector reads, and the history of the last statements (UndoLog), which takes the
// run back and on again in place. Everything but request_attention and request_pause
// belongs to the thread of the run, or to a front end while the run is stopped.
class RunControl {
 public:
  static constexpr bool active = true;

  using Call = CallMade;
  static constexpr std::uint32_t no_statement_yet = UINT32_MAX;

  struct Watch {
    int number;
    std::string name;
    std::size_t depth;  // of its frame, main's first being 1
    const std::int64_t* value;
    const std::uint8_t* declared;
    std::optional<std::int64_t> last;
    // An element's instead: its vector's slot in the frame, which a new declaration of the
    // vector leaves in place, and its index; undeclared while the vector is shorter.
    const VectorSlot* vector = nullptr;
    std::uint64_t index = 0;

    std::optional<std::int64_t> now() const {
      if (vector != nullptr) {
        if (vector->elements == nullptr || index >= vector->length) return std::nullopt;
        return vector->elements[index];
      }
      if (*declared == 0) return std::nullopt;
      return *value;
    }
  };

  RunControl(Interpreter& interpreter, StopHandler& handler);

  // Forgets the run's frames, its count and its history, for a run from the start.
  void start_over();
  std::uint64_t steps() const { return steps_; }
  // Keeps the last `statements` statements (0: none) for going back.
  void limit_history(std::uint64_t statements) { history_.limit(statements); }
  std::uint64_t history_limit() const { return history_.limit(); }

  // Going back undoes the statements of the history in place, the frames as they were
  // before each, to where `how` stops: the statement before, the one before in the frame
  // of depth `depth` or a caller's, the call of that frame, or the last breakpoint or
  // watched change. The event says why it stopped there; where the history ends, it
  // stops at its first statement.
  StopEvent go_back(Rewind how, std::size_t depth);
  // Whether the run stands at a statement that it has run further than.
  bool in_the_past() const { return history_.undone() > 0; }
  // A front end changes `value` where the run stands (see UndoLog::assigning).
  void assigning(std::int64_t* value) {
    if (history_.recording()) history_.assigning(value);
  }
  // From the past, the statements undone are done again to where `how` stops, as a run
  // that goes on stops; none when it meets the statement where the run stood, from which
  // the run goes on with `how`. `to_an_end`: the run stood past its last statement (at a
  // fault, or ended), where nothing stops it again.
  std::optional<StopEvent> go_on_in_the_past(Resumption how, bool to_an_end);

  // Stops before main's first statement.
  void stop_at_entry() {
    resumption_ = {ResumeMode::Step};
    entry_ = true;
    armed_ = true;
  }
  void limit_depth(std::size_t frames) { max_depth_ = frames; }

  // Changed before the run, while it is stopped, or in StopHandler::attend.
  Breakpoints& breakpoints() { return breakpoints_; }
  const Breakpoints& breakpoints() const { return breakpoints_; }
  std::vector<Watch>& watches() { return watches_; }
  const std::vector<Watch>& watches() const { return watches_; }

  // The frames as the run has told them: the calls that made the frames above main's
  // first, bottom first, and the statement running in the top frame (or the last that
  // ran there; none before its first).
  const std::vector<Call>& calls() const { return calls_; }
  std::uint32_t top_statement() const { return top_statement_; }
  // The statement that the frame to return last ran last: its `ret`, as a rule.
  std::uint32_t left_statement() const { return left_statement_; }
  const Interpreter& interpreter() const { return interpreter_; }

  // Any thread, or a signal handler: lock-free. The run calls StopHandler::attend at its
  // next statement; request_pause makes it stop there. A pause asked for while the run is
  // stopped waits for the next stop unless the front end forgets it.
  void request_attention() { attention_.store(true, std::memory_order_release); }
  void request_pause() {
    pause_.store(true, std::memory_order_relaxed);
    request_attention();
  }
  // By the front end that resumes a stopped run, before it lets the run go: a Ctrl-C at a
  // prompt was meant for the prompt. Only the front end knows when the stop ends; the run,
  // waking up, cannot tell such a pause from one asked for just after it was resumed.
  void forget_pause() { pause_.store(false, std::memory_order_relaxed); }

  // Small enough to be inlined at every step of the dispatch loop: a run with nothing to
  // stop for pays a few instructions a statement.
  void step(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth) {
    const Opcode op = function.code[pc].op;
    // The end past the last statement is the engine's, not the program's; the return it
    // makes is the statement's before it.
    if (op == Opcode::End) {
      if (history_.recording() && depth > 1) history_.returning(function, calls_);
      return;
    }
    top_statement_ = pc;
    ++steps_;
    if (op == Opcode::Call) note_call();
    if (armed_ || at_breakpoint(function, pc) || attention_.load(std::memory_order_acquire))
        [[unlikely]] {
      consider_stop(function, pc, depth);
    }
    // After the stop: what a front end changed there is what the statement replaces.
    if (history_.recording()) history_.record(function, pc, calls_);
  }

  void entered(const TranslatedFunction& /*callee*/, std::size_t depth) {
    calls_.push_back({top_statement_, pending_arguments_});
    top_statement_ = no_statement_yet;
    if (history_.recording()) history_.pushed();
    if (depth > max_depth_) [[unlikely]]
      report_depth_limit();
  }

  void left(std::size_t depth) {
    left_statement_ = top_statement_;
    top_statement_ = calls_.back().statement;
    calls_.pop_back();
    if (!watches_.empty()) [[unlikely]]
      end_watches(depth);
  }

 private:
  void note_call();
  bool at_breakpoint(const TranslatedFunction& function, std::uint32_t pc) const {
    return breakpoints_armed_ &&
           breakpoints_.at(static_cast<std::uint32_t>(function.source - functions_), pc);
  }
  void consider_stop(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth);
  // StopHandler::attend, when something asked for attention.
  void attend_if_asked();
  // Why a run that goes on stops at the statement it stands at, if it does.
  std::optional<StopEvent> stop_event(StatementPlace place, std::size_t depth);
  StatementPlace place() const;
  void end_watches(std::size_t depth);
  void rearm();
  std::optional<StopEvent> watch_event();
  // Every watch takes the value it has now as seen.
  void see_watches();
  // The breakpoint a run going back stops at here, counting its ignored hits off.
  std::optional<StopEvent> backward_hit();
  // One statement of the history undone or done again, and the frames that go with it.
  void undo_statement();
  void redo_statement();
  [[noreturn]] void report_depth_limit() const;

  const Interpreter& interpreter_;
  CallStack& stack_;
  const Function* functions_;
  StopHandler& handler_;
  Breakpoints breakpoints_;
  std::vector<Watch> watches_;
  std::vector<Watch> ended_watches_;
  std::vector<Call> calls_;
  std::uint32_t top_statement_ = no_statement_yet;
  std::uint32_t left_statement_ = no_statement_yet;
  std::uint32_t pending_arguments_ = 0;
  Resumption resumption_;
  std::uint64_t steps_ = 0;
  UndoLog history_;
  // The statement of the top frame where the run stood before it went back.
  std::uint32_t present_statement_ = no_statement_yet;
  std::size_t resumed_depth_ = 0;  // the depth when the run went on
  bool entry_ = false;
  // Whether a step may have to stop: watches or a step under way; whether one at a
  // breakpoint may. Set again each time the run has stopped or attended, which is when
  // they change.
  bool armed_ = true;
  bool breakpoints_armed_ = false;
  std::size_t max_depth_ = no_depth_limit;
  static_assert(std::atomic<bool>::is_always_lock_free, "asked for by a signal handler");
  std::atomic<bool> attention_{false};
  std::atomic<bool> pause_{false};
};

// Two observers of one run, told in turn. Inlined at every step, as one observer is.
template <class First, class Second>
struct BothObservers {
  static constexpr bool active = true;
  First& first;
  Second& second;

  [[gnu::always_inline]] void step(const TranslatedFunction& function, std::uint32_t pc,
                                   std::size_t depth) {
    first.step(function, pc, depth);
    second.step(function, pc, depth);
  }
  void entered(const TranslatedFunction& callee, std::size_t depth) {
    first.entered(callee, depth);
    second.entered(callee, depth);
  }
  void left(std::size_t depth) {
    first.left(depth);
    second.left(depth);
  }
  // Only an observer that watches reads is told of them.
  void read(ReadOutcome outcome, const TranslatedFunction& function, std::ptrdiff_t pc) {
    if constexpr (requires { first.read(outcome, function, pc); }) {
      first.read(outcome, function, pc);
    }
    if constexpr (requires { second.read(outcome, function, pc); }) {
      second.read(outcome, function, pc);
    }
  }
};
