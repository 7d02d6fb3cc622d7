#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/program_lines.hpp"
#include "console/messages.hpp"
#include "debug/debug_messages.hpp"
#include "debug/run_inspector.hpp"

// Writes what a debugger shows of a stopped run, on standard error, in the form editors
// read as locations: FILE:LINE: in FUNCTION: STATEMENT.
class RunReport {
 public:
  RunReport(std::string_view path, const ProgramLines& lines, const RunInspector& inspector)
      : path_(path), lines_(lines), inspector_(inspector) {}

  // After a report that ends the run (with `repeat_report`, a message on standard
  // output is repeated), at a limit or on Ctrl-C: every frame with its arguments, the
  // top frame's variables, and the notes that lead to the fault.
  void backtrace(MessageId message, std::span<const std::string_view> args, bool repeat_report);
  // The frames, each numbered, with its arguments.
  void numbered_frames();
  // The frame's line, in `message` (BacktraceFrame, BreakpointHit, ...) after `prefix`
  // arguments such as a breakpoint's number.
  void frame_line(std::size_t level, DebugMessage message = DebugMessage::BacktraceFrame,
                  std::string_view prefix = {});
  // The same where the run stopped, the function with the values of its arguments, as
  // `square ($0=3)`.
  void stop_line(std::size_t level, DebugMessage message, std::string_view prefix = {});
  // Its arguments, and with `variables` its scalars and vectors, bounded.
  void frame_values(std::size_t level, bool variables);
  void notes(MessageId message, std::span<const std::string_view> args);
  // The same notes as lines, for a front end that shows them its own way.
  std::vector<std::string> note_lines(MessageId message, std::span<const std::string_view> args);

  // The text of a statement as written, without its indentation, as it may be shown.
  std::string statement_text(const Stmt& stmt) const;
  std::string_view path() const { return path_; }

 private:
  struct Place {
    std::string line;
    std::string function;
    std::string text;
  };
  Place place(const RunInspector::Frame& frame) const;
  void write_line(const Place& at, DebugMessage message, std::string_view prefix);
  // Calls `write(level)` for every frame to be shown, and marks where frames are left out.
  template <class Write>
  void frames(Write write);
  void note(DebugMessage message, std::size_t line, std::string_view a, std::string_view b = {},
            std::string_view c = {}, std::string_view d = {});
  void note_undeclared(std::string_view name, bool vector);

  std::string_view path_;
  const ProgramLines& lines_;
  const RunInspector& inspector_;
  std::vector<std::string>* collected_ = nullptr;  // where notes go instead, while set
};
