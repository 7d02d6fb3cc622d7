#include "debug/observed_run.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "check/program_lines.hpp"
#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"
#include "debug/debug_messages.hpp"
#include "debug/flame_graph.hpp"
#include "debug/input_diagnostics.hpp"
#include "debug/interrupt.hpp"
#include "debug/line_counts.hpp"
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
  Interpreter& interpreter;
  const ProgramLines& lines;
  std::FILE* profile;
  std::FILE* annotation;
  RunObserver& observer;
  StatementTrace* trace;
  RunControl& control;
  const InputDiagnostics& input;
  // Standard output and standard error are one terminal: the report is read there once,
  // after the statements that led to it.
  bool one_terminal;
};

// The hooks take no context: the run they act for.
const ObservedRun* ending_run = nullptr;
const InputDiagnostics* ending_input = nullptr;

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
    if (!found) fail(DebugMessage::UnknownTracedFunction, {name});
  }
  return traced;
}

// The file a report goes to when the run ends, made now so that a name that cannot be
// written is said before the run; "-" is standard error.
std::FILE* open_report(const std::optional<std::string>& name, DebugMessage cannot) {
  if (!name) return nullptr;
  std::FILE* file = *name == "-" ? stderr : std::fopen(name->c_str(), "w");
  if (file == nullptr) fail(cannot, {*name, std::strerror(errno)});
  return file;
}

// Writes and closes the file (standard error stays open); false, and said, when it fails.
bool write_report(std::FILE* file, const std::string& text, const std::string& name,
                  DebugMessage cannot) {
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  written = (file == stderr ? std::fflush(stderr) : std::fclose(file)) == 0 && written;
  if (!written) warn(cannot, {name, std::strerror(errno)});
  return written;
}

bool is_svg_name(std::string_view name) {
  constexpr std::string_view svg = ".svg";
  if (name.size() < svg.size()) return false;
  std::string_view end = name.substr(name.size() - svg.size());
  return std::equal(end.begin(), end.end(), svg.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

bool write_profile(const ObservedRun& run) {
  const std::string& name = *run.options.profile;
  std::string text =
      is_svg_name(name)
          ? flame_graph_svg(run.observer.paths(), run.interpreter.functions, run.options.program)
          : run.observer.paths().folded(run.interpreter.functions);
  return write_report(run.profile, text, name, DebugMessage::CannotWriteProfile);
}

bool write_annotation(const ObservedRun& run) {
  std::string text = gcov_text(run.options.program, run.lines, run.interpreter.functions,
                               run.observer.statistics());
  return write_report(run.annotation, text, *run.options.annotate,
                      DebugMessage::CannotWriteAnnotation);
}

// Where a run that ends early stood, and why: written at a report that ends it, at a
// limit and on Ctrl-C, and only there. The last statements come first, the frames
// they led to after them; on one terminal, the report between them, and only once.
void write_fatal_report(const ObservedRun& run, const ReportedFault& fault) {
  if (run.trace != nullptr && !run.one_terminal) run.trace->write_recent();
  if (!run.options.where) return;
  RunInspector inspector(run.control);
  RunReport report(run.options.program, run.lines, inspector);
  report.backtrace(fault.message, {fault.args.begin(), fault.args.size()}, !run.one_terminal);
}

void write_trace_before_report(const ReportedFault&) {
  try {
    write_held_trace();  // the statement where the run ends, first
    ending_run->trace->write_recent();
  } catch (const std::bad_alloc&) {
    // Memory may be what ran out; the report follows without the trace.
  }
}

// False when a file of a report could not be written.
bool report_end(const ObservedRun& run) {
  if (run.trace != nullptr) write_held_trace();
  run.input.report_counts();
  if (run.options.stats) run.observer.statistics().report();
  bool written = run.profile == nullptr || write_profile(run);
  return (run.annotation == nullptr || write_annotation(run)) && written;
}

void report_fatal_end(const ReportedFault& fault) {
  try {
    write_fatal_report(*ending_run, fault);
    report_end(*ending_run);
  } catch (const std::bad_alloc&) {
    // Memory may be what ran out; the process ends with the report it has.
  }
}

// Ctrl-C is taken between two statements, before the trace has seen the second: the one
// before it has run, and what it stored is shown with it.
[[noreturn]] void end_on_interrupt() {
  if (ending_run->trace != nullptr) ending_run->trace->finish(ending_run->interpreter.top_frame());
  fail(DebugMessage::Interrupted);
}

// --break: the frame is written and the run goes on; Ctrl-C ends the run with a report.
class WriteAndGoOn : public StopHandler {
 public:
  WriteAndGoOn(const DebugOptions& options, const ProgramLines& lines)
      : options_(options), lines_(lines) {}

  Resumption stopped(RunControl& run, const StopEvent& event) override {
    if (event.reason == StopReason::Pause) end_on_interrupt();
    RunInspector inspector(run);
    RunReport report(options_.program, lines_, inspector);
    report.frame_line(
        0, event.temporary ? DebugMessage::TemporaryBreakpointHit : DebugMessage::BreakpointHit,
        std::to_string(event.number));
    report.frame_values(0, true);
    return {};
  }

 private:
  const DebugOptions& options_;
  const ProgramLines& lines_;
};

void set_breakpoints(RunControl& control, const DebugOptions& options) {
  int number = 0;
  for (const std::string& where : options.breakpoints) {
    auto place = control.breakpoints().resolve(where, options.program);
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) {
      fail(DebugMessage::InvalidBreakpoint, {where, complaint->text()});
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
                                           .last = static_cast<std::size_t>(options.trace_last),
                                           .functions = traced_functions(options, interpreter)});
  }
  WriteAndGoOn handler(options, lines);
  RunControl control(interpreter, handler);
  set_breakpoints(control, options);
  control.limit_depth(options.depth_limit);
  std::FILE* profile = open_report(options.profile, DebugMessage::CannotWriteProfile);
  std::FILE* annotation = open_report(options.annotate, DebugMessage::CannotWriteAnnotation);
  InputDiagnostics input(options.program, standard_input());
  RunObserver observer(interpreter, {.trace = trace ? &*trace : nullptr,
                                     .input = &input,
                                     .profile = profile != nullptr,
                                     .step_limit = options.step_limit});
  ObservedRun run{options,
                  interpreter,
                  lines,
                  profile,
                  annotation,
                  observer,
                  trace ? &*trace : nullptr,
                  control,
                  input,
                  standard_streams_share_a_terminal()};
  ending_run = &run;
  set_fatal_report_hook(report_fatal_end);
  if (trace && run.one_terminal) set_fatal_report_prelude(write_trace_before_report);
  if (trace) set_held_text_writer(write_held_trace);
  {
    PauseOnInterrupt interrupt(control, false);
    // The control first: a limit that the other reaches names the statement about to run.
    BothObservers<RunControl, RunObserver> both{control, observer};
    try {
      interpreter.interpret(both);
    } catch (const std::bad_alloc&) {
      // Reported while what the hooks report on is still there.
      fail(Message::OutOfMemory);
    }
  }
  set_held_text_writer(nullptr);
  set_fatal_report_hook(nullptr);
  set_fatal_report_prelude(nullptr);
  return report_end(run) ? 0 : 1;
}

namespace {

void report_input_at_fatal_end(const ReportedFault& /*fault*/) { ending_input->report_counts(); }

}  // namespace

int run_watching_input(const DebugOptions& options) {
  Interpreter interpreter{options.program};
  InputDiagnostics input(options.program, standard_input());
  InputWatch watch{input};
  ending_input = &input;
  set_fatal_report_hook(report_input_at_fatal_end);
  try {
    interpreter.interpret(watch);
  } catch (const std::bad_alloc&) {
    // Reported while what the hook reports on is still there.
    fail(Message::OutOfMemory);
  }
  set_fatal_report_hook(nullptr);
  input.report_counts();
  return 0;
}
