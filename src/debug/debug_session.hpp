#pragma once

// A debug session: the program runs on a thread of its own, and a front end (the
// command line of tacit-debug -i, the debug adapter) stops it, steps it and looks into
// it. Nothing here prints or reads: the program's standard input and output stay the
// program's, and what a front end shows, and where, is its own affair.
//
// Driving it:
//   DebugSession session(path, {});                 // reads the program, as tacit does
//   session.add_breakpoint("f:12", false);          // a Breakpoint, or a Complaint
//   session.start();                                // the program's thread starts
//   for (;;) {
//     StopEvent stop = session.wait();              // until it stops, or ends
//     if (stop.reason == StopReason::Exited) break;
//     const RunInspector& run = session.inspector();  // frames, scalars, vectors
//     ... run.frame(0).statement->line, run.scalar(0, "x") ...
//     session.resume({ResumeMode::Next});           // or Continue, Step, Finish
//     session.rewind(Rewind::Step);                 // or back: Next, Finish, Continue
//   }
// - Before the first statement the program stops with StopReason::Entry, unless the
//   settings say otherwise. A report that ends the run (a fault, a limit) stops it with
//   StopReason::Fault, its message already on standard output; resumed, it ends with
//   StopReason::Exited and the report's exit status.
// - Thread-safe at any time: wait, resume (when stopped), pause (lock-free: a signal
//   handler may call it), add_breakpoint, delete_breakpoint (a change made while the
//   program runs takes effect at its next statement). Everything else is for a stopped
//   session, whose program waits until the front end resumes it.
// - A pause stops the program at its next statement, whenever it is asked for after a
//   resume, even before the program has woken up; one asked for while it is stopped is
//   dropped when it is resumed (a Ctrl-C at a prompt).
// - `on_stop`, if set, is called on the program's thread each time it stops or ends,
//   outside the session's lock: a server can send its event from there, and call the
//   session.
// - Going back runs the program again from its first statement with the input it read
//   the first time (kept as it is read), its output muted up to the furthest statement
//   it had run: what it wrote stays written, once. Starting over runs it again with the
//   same input and writes again. Both keep breakpoints and the watches of main's
//   scalars; a watch of a frame above main comes back where that frame is there when the
//   run gets back, and ends else.
// - A session whose program is not stopped cannot be taken down (the program may be
//   blocked in a read): end the process to end it. Destroying a stopped or ended session
//   unwinds its program.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "check/program_lines.hpp"
#include "debug/debug_options.hpp"
#include "debug/run_control.hpp"
#include "debug/run_inspector.hpp"
#include "debug/run_observer.hpp"
#include "interpreter/interpreter.hpp"

class DebugSession : private StopHandler {
 public:
  struct Settings {
    bool stop_at_entry = true;
    std::uint64_t step_limit = no_step_limit;
    std::size_t depth_limit = no_depth_limit;
    std::function<void(const StopEvent&)> on_stop;
    // A log point's message, its {EXPR} replaced; called on the program's thread.
    std::function<void(const std::string&)> on_log;
    // Told of each read that finds no number, on the program's thread.
    InputDiagnostics* input = nullptr;
  };

  // Where going back stops: the statement before, the one before in this frame or a
  // caller's, the call of this frame, the last breakpoint or watched change.
  enum class Rewind : std::uint8_t { Step, Next, Finish, Continue };
  // How far back a session may go, in statements.
  static constexpr std::uint64_t default_history = 1'000'000;

  struct Watchpoint {
    int number;
    std::string name;
    std::size_t depth;  // of the frame it watches, main's first being 1
  };

  DebugSession(const std::string& program_path, Settings settings);
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;
  ~DebugSession() override;

  void start();
  StopEvent wait();
  void resume(Resumption how);
  void pause() { control_.request_pause(); }
  bool ended() const;
  // Stopped or ended; then wait(). `level` is the frame that Finish goes back out of.
  void rewind(Rewind how, std::size_t level = 0);
  // From the start again, as at the first start (stopped at entry if the settings say
  // so); then wait().
  void restart();
  // How many statements before the furthest one run going back may reach.
  void limit_history(std::uint64_t statements);

  std::variant<Breakpoint, Complaint> add_breakpoint(std::string_view where, bool temporary);
  // A breakpoint or a watchpoint; false when there is none of that number.
  bool delete_breakpoint(int number);
  // The condition (empty: none) and the hits to go on from of a breakpoint; false when
  // there is none of that number (a change made while the program runs is taken as made).
  bool set_condition(int number, std::string condition);
  bool set_ignore_count(int number, std::uint64_t count);
  // Makes the breakpoint a log point (none: an empty message).
  bool set_log_message(int number, std::string message);
  // Stopped only.
  std::vector<Breakpoint> breakpoints() const;
  std::vector<Watchpoint> watchpoints() const;
  std::variant<Watchpoint, Complaint> watch(std::size_t level, std::string_view name);
  // `set var TARGET = EXPR` in frame `level`: a declared scalar or an element takes the
  // expression's value, which a watch of it takes as already seen; the value, or why not.
  std::variant<std::int64_t, Complaint> set_variable(std::size_t level, std::string_view target,
                                                     std::string_view expression);

  const RunInspector& inspector() const { return inspector_; }
  const Interpreter& interpreter() const { return interpreter_; }
  const ProgramLines& lines() const { return lines_; }
  const RunObserver& observer() const { return *observer_; }
  RunControl& control() { return control_; }

 private:
  enum class State : std::uint8_t { NotStarted, Running, Stopped, Ended };
  struct Abandoned {};
  struct StartOver {};

  Resumption stopped(RunControl& run, const StopEvent& event) override;
  void attend(RunControl& run) override;
  Resumption replayed(RunControl& run) override;
  bool holds(RunControl& run, const std::string& condition) override;
  void log(RunControl& run, const Breakpoint& breakpoint) override;
  bool change_breakpoint(int number, std::function<void(Breakpoint&)> change);
  void run();
  // Readies everything for a run from the start, as `next_run_` asks.
  void begin_run();
  // Under the lock: the program, stopped or ended, runs from the start, replayed or anew.
  void start_over(std::unique_lock<std::mutex>& lock, std::optional<RunControl::Replay> replay);
  // Where the run stands for going back: the statement it is stopped before, one past
  // a fault's, one past the last after the end.
  std::uint64_t position() const;
  // How many writes the run has done so far.
  std::uint64_t writes_run() const;
  // The first statement that going back from `now` may reach.
  std::uint64_t oldest(std::uint64_t now) const;
  // At the end of a replay: gives back the watches of frames above main set aside for
  // it, where their frames are there (the others are gone, as `event` tells), and brings
  // every watch up to date.
  void restore_watches(StopEvent& event);
  static void report_fault(const ReportedFault& fault);
  // Under the lock: the program waits here until it is resumed.
  Resumption stop_here(std::unique_lock<std::mutex>& lock, const StopEvent& event);
  void end(const StopEvent& event);
  // Under the lock: tells the listener and the waiting front end.
  void tell_stop(std::unique_lock<std::mutex>& lock, const StopEvent& event);
  // Under the lock: applies `change` now if the program waits, or at its next statement.
  void change_control(std::function<void(RunControl&)> change);

  Interpreter interpreter_;
  const std::string program_path_;  // as given, which a breakpoint's FILE:LINE may name
  const ProgramLines lines_;
  Settings settings_;
  RunControl control_;
  std::optional<RunObserver> observer_;
  RunInspector inspector_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::NotStarted;
  StopEvent last_;
  std::optional<Resumption> resumption_;
  bool abandon_ = false;
  std::vector<std::function<void(RunControl&)>> changes_;
  int last_number_ = 0;
  // Going back: what the next run from the start does, the event it is to stop with,
  // the furthest statement run so far, the watches set aside.
  std::optional<RunControl::Replay> next_run_;
  bool starting_over_ = false;
  std::optional<StopEvent> replay_stop_;
  bool replaying_ = false;
  std::uint64_t furthest_ = 0;
  std::uint64_t rewound_from_ = 0;
  std::uint64_t writes_at_rewind_ = 0;
  std::uint64_t history_ = default_history;
  std::vector<RunControl::Watch> set_aside_;
  std::string condition_error_;  // of the condition that made this stop
  std::thread program_;
};
