#include "debug/observed_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/messages.hpp"
#include "console/output.hpp"
#include "debug/interrupt.hpp"
#include "debug/program_lines.hpp"
#include "debug/run_control.hpp"
#include "debug/run_inspector.hpp"
#include "debug/run_observer.hpp"
#include "debug/run_report.hpp"
#include "debug/statement_trace.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "interpreter/interpreter.hpp"
#include "program/loader.hpp"

namespace {

struct ObservedRun {
  const DebugOptions& options;
  const Interpreter& interpreter;
  const ProgramLines& lines;
  std::FILE* profile;
  RunObserver& observer;
  StatementTrace* trace;
  RunControl& control;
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

bool write_profile(const ObservedRun& run) {
  std::string text = run.observer.paths().folded(run.interpreter.functions);
  bool written = std::fwrite(text.data(), 1, text.size(), run.profile) == text.size();
  written = (run.profile == stderr ? std::fflush(stderr) : std::fclose(run.profile)) == 0 && written;
  if (!written) warn(Message::CannotWriteProfile, {*run.options.profile, std::strerror(errno)});
  return written;
}

// Where a run that ends early stood, and why: written at a report that ends it, at a
// limit and on Ctrl-C, and only there. The last statements come first, the frames
// they led to after them.
void write_fatal_report(const ObservedRun& run, const ReportedFault& fault) {
  if (run.trace != nullptr) run.trace->write_recent();
  if (!run.options.where) return;
  RunInspector inspector(run.control);
  RunReport report(run.options.program, run.lines, inspector);
  report.backtrace(fault.message, {fault.args.begin(), fault.args.size()});
}

// False when the profile could not be written.
bool report_end(const ObservedRun& run) {
  if (run.trace != nullptr) write_held_trace();
  if (run.options.stats) run.observer.statistics().report();
  return run.profile == nullptr || write_profile(run);
}

void report_fatal_end(const ReportedFault& fault) {
  try {
    write_fatal_report(*ending_run, fault);
    report_end(*ending_run);
  } catch (const std::bad_alloc&) {
    // Memory may be what ran out; the process ends with the report it has.
  }
}

// --break: the frame is written and the run goes on; Ctrl-C ends the run with a report.
class WriteAndGoOn : public StopHandler {
 public:
  WriteAndGoOn(const DebugOptions& options, const ProgramLines& lines)
      : options_(options), lines_(lines) {}

  Resumption stopped(RunControl& run, const StopEvent& event) override {
    if (event.reason == StopReason::Pause) fail(Message::Interrupted);
    RunInspector inspector(run);
    RunReport report(options_.program, lines_, inspector);
    report.frame_line(0, event.temporary ? Message::TemporaryBreakpointHit : Message::BreakpointHit,
                      std::to_string(event.number));
    report.frame_values(0, true);
    return {};
  }

 private:
  const DebugOptions& options_;
  const ProgramLines& lines_;
};

void set_breakpoints(RunControl& control, const std::vector<std::string>& specs) {
  int number = 0;
  for (const std::string& spec : specs) {
    auto place = control.breakpoints().resolve(spec);
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) {
      fail(Message::InvalidBreakpoint, {spec, complaint->text()});
    }
    control.breakpoints().add({++number, std::get<StatementPlace>(place), false});
  }
}

}  // namespace

int run_observed(const DebugOptions& options) {
  Interpreter interpreter(options.program, TranslationOptions{.optimize = false});
  const ProgramLines lines(read_program_file(options.program));
  bool tracing = options.trace || options.trace_last != 0;
  std::optional<StatementTrace> trace;
  if (tracing) {
    trace.emplace(interpreter.functions, lines,
                  StatementTrace::Settings{.live = options.trace,
                                           .last = options.trace_last,
                                           .functions = traced_functions(options, interpreter)});
  }
  WriteAndGoOn handler(options, lines);
  RunControl control(interpreter, handler);
  set_breakpoints(control, options.breakpoints);
  control.limit_depth(options.depth_limit);
  std::FILE* profile = nullptr;
  if (options.profile) {
    profile = *options.profile == "-" ? stderr : std::fopen(options.profile->c_str(), "w");
    if (profile == nullptr) fail(Message::CannotWriteProfile, {*options.profile, std::strerror(errno)});
  }
  RunObserver observer(interpreter, {.trace = trace ? &*trace : nullptr,
                                     .profile = profile != nullptr,
                                     .step_limit = options.step_limit});
  ObservedRun run{options, interpreter, lines, profile, observer, trace ? &*trace : nullptr,
                  control};
  ending_run = &run;
  set_fatal_report_hook(report_fatal_end);
  if (trace) set_held_text_writer(write_held_trace);
  {
    PauseOnInterrupt interrupt(control, false);
    // The control first: a limit that the other reaches names the statement about to run.
    BothObservers<RunControl, RunObserver> both{control, observer};
    interpreter.interpret(both);
  }
  set_fatal_report_hook(nullptr);
  return report_end(run) ? 0 : 1;
}
