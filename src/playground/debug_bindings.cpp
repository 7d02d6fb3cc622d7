// The debugger's module: tacit-debug's session engine, driven by the page's commands. The
// program runs on the session's own thread, a fiber here (see green_threads.cpp); each
// command is taken on the front end's side, which waits for the program to stop or end
// and tells `Module.debugStopped` of it before it returns to the worker.
//
// A call that lets the program run may be suspended and resumed under it by Asyncify, so
// those take numbers only and give nothing back: what they find goes to the callback.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "debug/debug_session.hpp"
#include "debug/run_inspector.hpp"

namespace {

using emscripten::val;

// A stop shows this many elements of a vector at most; `length` tells how many it has.
constexpr std::size_t shown_elements = 1000;

std::unique_ptr<DebugSession> session;
// The report that ended the run, for the end that follows it.
std::string last_fault;

// The protocol's name of each reason, in the order of StopReason.
constexpr std::array<const char*, 8> reason_names{"entry", "breakpoint", "step",  "pause",
                                                  "watch", "watch",      "fault", "exited"};
static_assert(static_cast<std::size_t>(StopReason::Exited) + 1 == reason_names.size(),
              "a name for each reason");

const char* reason_name(StopReason reason) {
  return reason_names[static_cast<std::size_t>(reason)];
}

val named_values(const std::vector<RunInspector::Scalar>& scalars) {
  val shown = val::array();
  for (const RunInspector::Scalar& scalar : scalars) {
    val entry = val::object();
    entry.set("name", std::string(scalar.name));
    // As text: a 64-bit value is more than a JavaScript number holds exactly.
    entry.set("value", std::to_string(scalar.value));
    shown.call<void>("push", entry);
  }
  return shown;
}

val frame_of(const RunInspector& run, std::size_t level, const RunInspector::Frame& frame) {
  val shown = val::object();
  shown.set("function", frame.function->name);
  shown.set("line", frame.statement != nullptr ? frame.statement->line : frame.function->line);
  shown.set("scalars", named_values(run.scalars(level)));
  shown.set("params", named_values(run.parameters(level)));
  val vectors = val::array();
  for (const RunInspector::Vector& vector : run.vectors(level)) {
    val entry = val::object();
    entry.set("name", std::string(vector.name));
    entry.set("length", static_cast<double>(vector.elements.size()));
    val values = val::array();
    for (std::int64_t value :
         vector.elements.first(std::min(shown_elements, vector.elements.size()))) {
      values.call<void>("push", std::to_string(value));
    }
    entry.set("values", values);
    vectors.call<void>("push", entry);
  }
  shown.set("vectors", vectors);
  return shown;
}

// Waits for the program to stop or end, and tells the worker.
void tell_stop() {
  StopEvent event = session->wait();
  val told = val::object();
  told.set("reason", reason_name(event.reason));
  if (event.reason == StopReason::Fault) last_fault = event.fault_text;
  if (event.reason == StopReason::Exited) {
    told.set("statements", static_cast<double>(session->control().steps()));
    told.set("status", event.exit_status);
    told.set("message", event.exit_status == 0 ? val::null() : val(last_fault));
  } else {
    const RunInspector& run = session->inspector();
    val frames = val::array();
    run.visit_frames([&](std::size_t level, const RunInspector::Frame& frame) {
      frames.call<void>("push", frame_of(run, level, frame));
      return true;
    });
    told.set("frames", frames);
    // A report before main's first frame (no main) stops where no frame is.
    told.set("line", run.frame_count() > 0 ? frames[0]["line"] : val::null());
    if (event.reason == StopReason::Fault) told.set("message", event.fault_text);
    told.set("outputKept", event.output_kept);
    told.set("historyStart", event.history_start);
  }
  val::module_property("debugStopped")(told);
}

// The page's commands, by number; the forward ones first.
enum class Command : int {
  Step,
  Next,
  Finish,
  Continue,
  ReverseStep,
  ReverseNext,
  ReverseFinish,
  ReverseContinue,
  Restart,
  Count
};
// Their names in the protocol, by number: the worker finds a command's number here.
constexpr std::array<std::string_view, static_cast<std::size_t>(Command::Count)> command_names{
    "step",         "next",           "finish",           "continue", "reverse-step",
    "reverse-next", "reverse-finish", "reverse-continue", "restart"};
static_assert(command_names.back() == "restart", "a name for each command, in its order");

}  // namespace

extern "C" {

// A breakpoint at `line`: the line it stands at, the next with a statement; 0 for none.
EMSCRIPTEN_KEEPALIVE int debug_breakpoint(int line) {
  auto added = session->add_breakpoint(std::to_string(line), false);
  const Breakpoint* breakpoint = std::get_if<Breakpoint>(&added);
  if (breakpoint == nullptr) return 0;
  const Function& function = session->interpreter().functions[breakpoint->place.function];
  return static_cast<int>(function.statements[breakpoint->place.statement].line);
}

EMSCRIPTEN_KEEPALIVE void debug_clear_breakpoints() {
  for (const Breakpoint& breakpoint : session->breakpoints()) {
    session->delete_breakpoint(breakpoint.number);
  }
}

EMSCRIPTEN_KEEPALIVE void debug_start() {
  session->start();
  tell_stop();
}

EMSCRIPTEN_KEEPALIVE void debug_command(int command) {
  const bool forward = command <= static_cast<int>(Command::Continue);
  if (forward && session->ended()) {
    // Nothing runs any more: the end is told again.
    tell_stop();
    return;
  }
  switch (static_cast<Command>(command)) {
    case Command::Step: session->resume({ResumeMode::Step}); break;
    case Command::Next: session->resume({ResumeMode::Next}); break;
    case Command::Finish: session->resume({ResumeMode::Finish}); break;
    case Command::Continue: session->resume({ResumeMode::Continue}); break;
    case Command::ReverseStep: session->rewind(DebugSession::Rewind::Step); break;
    case Command::ReverseNext: session->rewind(DebugSession::Rewind::Next); break;
    case Command::ReverseFinish: session->rewind(DebugSession::Rewind::Finish); break;
    case Command::ReverseContinue: session->rewind(DebugSession::Rewind::Continue); break;
    case Command::Restart: session->restart(); break;
    case Command::Count: return;
  }
  tell_stop();
}

}  // extern "C"

namespace {

// A session of the program file, its breakpoints set by debug_breakpoint after this. It
// reads the file and starts nothing: a call from JavaScript like any other.
void debug_open(const std::string& program_path, bool stop_at_entry) {
  session = std::make_unique<DebugSession>(program_path,
                                           DebugSession::Settings{.stop_at_entry = stop_at_entry});
}

// The names of debug_command's numbers, in order.
val debug_commands() {
  val names = val::array();
  for (std::string_view name : command_names) names.call<void>("push", std::string(name));
  return names;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tacit_debugger) {
  emscripten::function("debugOpen", &debug_open);
  emscripten::function("debugCommands", &debug_commands);
}
