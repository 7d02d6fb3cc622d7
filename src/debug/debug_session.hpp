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
// - Going back undoes the last statements in place from a log of what each changed
//   (RunControl, UndoLog), on the program's thread, which stops again where it comes;
//   going on from there does them again from the log, reads included, to where the run
//   had stood, and runs on from there. What it wrote stays written, once. The log keeps
//   the last `set history-size` statements: going back stops at the first of them.
//   A watch holds while its frame is there; going back before its frame's call deletes
//   it. Nothing can be changed in the past. Starting over runs the program again with
//   the same input and writes again, keeping breakpoints and the watches of main's.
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

  using Rewind = ::Rewind;
  // How far back a session may go, in statements.
  static constexpr std::uint64_t default_history = std::uint64_t{1} << 20;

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
  // How many of the last statements run going back may undo.
  void limit_history(std::uint64_t statements);
  std::uint64_t history_limit() const;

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
  // expression's value, which a watch of it takes as already seen; the value, or why not
  // (after going back, the past stays as it was).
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
  struct GoingBack {
    Rewind how;
    std::size_t depth;
  };

  Resumption stopped(RunControl& run, const StopEvent& event) override;
  void attend(RunControl& run) override;
  bool holds(RunControl& run, const std::string& condition) override;
  void log(RunControl& run, const Breakpoint& breakpoint) override;
  bool change_breakpoint(int number, std::function<void(Breakpoint&)> change);
  void run();
  // Readies everything for a run from the start.
  void begin_run();
  static void report_fault(const ReportedFault& fault);
  // Under the lock: the program waits here until it is resumed, going back and on in
  // the past on the way.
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
  std::optional<GoingBack> going_back_;
  std::optional<StopEvent> fault_;  // that ended the run
  bool starting_over_ = false;
  std::string condition_error_;  // of the condition that made this stop
  std::thread program_;
};
