#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/input.hpp"
#include "debug/backward_hits.hpp"
#include "debug/breakpoints.hpp"
#include "debug/debug_options.hpp"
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
  // A run started over has come to the statement it was to run to (RunControl::Replay),
  // or has ended before it. It is stopped there if the handler returns. Only a handler
  // that starts runs over meets it.
  virtual Resumption replayed(RunControl& /*run*/) { return {}; }
  // Whether a breakpoint's condition holds in the top frame; one that cannot be worked
  // out stops the run, as one that holds.
  virtual bool holds(RunControl& /*run*/, const std::string& /*condition*/) { return true; }
  // A log point is hit.
  virtual void log(RunControl& /*run*/, const Breakpoint& /*breakpoint*/) {}
};

// Watches a run (an observer of the dispatch loop) and stops it where it is asked to:
// at breakpoints, after steps, when a watched scalar changes, when asked from outside.
// Keeps for each frame its statement and how many arguments its call passed, which
// RunInspector reads. Everything but request_attention and request_pause belongs to the
// thread of the run, or to a front end while the run is stopped.
class RunControl {
 public:
  static constexpr bool active = true;

  // The call that made a frame: its statement in the caller, the arguments it passed.
  struct Call {
    std::uint32_t statement;
    std::uint32_t arguments;
  };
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

  RunControl(const Interpreter& interpreter, StopHandler& handler);

  // Going back is running over again from the start, with the same input, to an earlier
  // statement; statements are counted from 1 (steps). A replay runs without stopping to
  // the statement `until`, and notes on the way the last one before it where `seek`
  // stops: one in the frame of depth `depth` or a caller's, a caller's only, or a
  // breakpoint or a watched change.
  enum class Seek : std::uint8_t { Nothing, Next, Finish, Continue };
  struct Replay {
    std::uint64_t until;
    Seek seek = Seek::Nothing;
    std::size_t depth = 0;
  };
  struct Found {
    std::uint64_t step = 0;  // 0: none found
    StopEvent event;
  };
  // Forgets the run's frames and its count, for a run from the start.
  void start_over(std::optional<Replay> replay);
  std::uint64_t steps() const { return steps_; }
  const Found& found() const { return found_; }
  // Output is written again only from the statement `step` on: `mute(true)` now, and
  // `mute(false)` once the run reaches it.
  void mute_until(std::uint64_t step, void (*mute)(bool));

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
    // The end past the last statement is the engine's, not the program's.
    if (op == Opcode::End) return;
    top_statement_ = pc;
    ++steps_;
    if (op == Opcode::Call) note_call();
    if (armed_ || steps_ == wake_at_ || at_breakpoint(function, pc) ||
        attention_.load(std::memory_order_acquire)) [[unlikely]] {
      consider_stop(function, pc, depth);
    }
  }

  void entered(const TranslatedFunction& /*callee*/, std::size_t depth) {
    calls_.push_back({top_statement_, pending_arguments_});
    top_statement_ = no_statement_yet;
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
  // Whether a replay took the step; it stops only where it has come.
  bool replayed_step(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth);
  void note_found(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth);
  void consider_stop(const TranslatedFunction& function, std::uint32_t pc, std::size_t depth);
  void end_watches(std::size_t depth);
  void rearm();
  std::optional<StopEvent> watch_event();
  void note_hits(StatementPlace place);
  void settle_hits();
  [[noreturn]] void report_depth_limit() const;

  const Interpreter& interpreter_;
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
  std::optional<Replay> replay_;
  Found found_;
  BackwardHits backward_hits_;  // of a replay that seeks breakpoints
  std::uint64_t muted_until_ = 0;
  void (*mute_)(bool) = nullptr;
  std::size_t resumed_depth_ = 0;  // the depth when the run went on
  bool entry_ = false;
  // Whether a step may have to stop: watches or a step under way; whether one at a
  // breakpoint may. Set again each time the run has stopped or attended, which is when
  // they change.
  bool armed_ = true;
  bool breakpoints_armed_ = false;
  // A step that must be looked at whatever else is armed: where a replay ends, or where
  // output comes back.
  std::uint64_t wake_at_ = 0;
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
