#include "debug/observed_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/messages.hpp"
#include "console/output.hpp"
#include "debug/program_lines.hpp"
#include "debug/run_observer.hpp"
#include "debug/statement_trace.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "interpreter/interpreter.hpp"
#include "program/loader.hpp"

namespace {

struct ObservedRun {
  const DebugOptions& options;
  const Interpreter& interpreter;
  const ProgramLines* lines;
  std::FILE* profile;
  RunObserver& observer;
  StatementTrace* trace;
};

// The hooks take no context: the run they act for.
const ObservedRun* ending_run = nullptr;

// Before any other text: the trace of the statement now running, which has no effect
// to show (it writes output, or is where the run ends).
void write_held_trace() {
  ending_run->trace->interrupt();
  ending_run->trace->flush();
}

// The functions that --trace names, by index; none named: all.
std::vector<bool> traced_functions(const DebugOptions& options, const Interpreter& interpreter) {
  std::vector<bool> traced;
  if (options.trace_functions.empty()) return traced;
  traced.resize(interpreter.functions.size());
  for (const std::string& name : options.trace_functions) {
    bool found = false;
    for (std::size_t f = 0; f < traced.size(); ++f) {
      if (interpreter.functions[f].name != name) continue;
      traced[f] = true;
      found = true;
    }
    if (!found) fail(Message::UnknownTracedFunction, {name});
  }
  return traced;
}

void write_location(const ObservedRun& run) {
  std::optional<RunObserver::Location> location = run.observer.location();
  if (!location) return;
  std::size_t line = location->statement->line;
  warn(Message::FaultLocation,
       {location->function->name, std::to_string(line), run.lines->line(line)});
}

bool write_profile(const ObservedRun& run) {
  std::string text = run.observer.paths().folded(run.interpreter.functions);
  bool written = std::fwrite(text.data(), 1, text.size(), run.profile) == text.size();
  written = (run.profile == stderr ? std::fflush(stderr) : std::fclose(run.profile)) == 0 && written;
  if (!written) warn(Message::CannotWriteProfile, {*run.options.profile, std::strerror(errno)});
  return written;
}

// False when the profile could not be written.
bool report_end(const ObservedRun& run, bool fatal) {
  if (run.trace != nullptr) write_held_trace();
  if (fatal && run.trace != nullptr) run.trace->write_recent();
  if (fatal && run.options.where) write_location(run);
  if (run.options.stats) run.observer.statistics().report();
  return run.profile == nullptr || write_profile(run);
}

void report_fatal_end(int /*exit_status*/) {
  try {
    report_end(*ending_run, true);
  } catch (const std::bad_alloc&) {
    // Memory may be what ran out; the process ends with the report it has.
  }
}

}  // namespace

int run_observed(const DebugOptions& options) {
  Interpreter interpreter(options.program, TranslationOptions{.optimize = false});
  std::optional<ProgramLines> lines;
  bool tracing = options.trace || options.trace_last != 0;
  if (tracing || options.where) lines.emplace(read_program_file(options.program));
  std::optional<StatementTrace> trace;
  if (tracing) {
    trace.emplace(interpreter.functions, *lines,
                  StatementTrace::Settings{.live = options.trace,
                                           .last = options.trace_last,
                                           .functions = traced_functions(options, interpreter)});
  }
  std::FILE* profile = nullptr;
  if (options.profile) {
    profile = *options.profile == "-" ? stderr : std::fopen(options.profile->c_str(), "w");
    if (profile == nullptr) fail(Message::CannotWriteProfile, {*options.profile, std::strerror(errno)});
  }
  RunObserver observer(interpreter, {.trace = trace ? &*trace : nullptr,
                                     .profile = profile != nullptr,
                                     .step_limit = options.step_limit});
  ObservedRun run{options, interpreter, lines ? &*lines : nullptr, profile, observer,
                  trace ? &*trace : nullptr};
  ending_run = &run;
  set_fatal_report_hook(report_fatal_end);
  if (trace) set_held_text_writer(write_held_trace);
  interpreter.interpret(observer);
  set_fatal_report_hook(nullptr);
  return report_end(run, false) ? 0 : 1;
}
