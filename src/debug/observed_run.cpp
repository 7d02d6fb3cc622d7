#include "debug/observed_run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "console/messages.hpp"
#include "debug/program_lines.hpp"
#include "debug/run_observer.hpp"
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
};

// The fatal report hook takes no context: the run it reports on.
const ObservedRun* ending_run = nullptr;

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
  if (options.trace || options.where) lines.emplace(read_program_file(options.program));
  std::FILE* profile = nullptr;
  if (options.profile) {
    profile = *options.profile == "-" ? stderr : std::fopen(options.profile->c_str(), "w");
    if (profile == nullptr) fail(Message::CannotWriteProfile, {*options.profile, std::strerror(errno)});
  }
  RunObserver observer(interpreter.functions,
                       {.trace = options.trace ? &*lines : nullptr,
                        .profile = profile != nullptr,
                        .step_limit = options.step_limit});
  ObservedRun run{options, interpreter, lines ? &*lines : nullptr, profile, observer};
  ending_run = &run;
  set_fatal_report_hook(report_fatal_end);
  interpreter.interpret(observer);
  set_fatal_report_hook(nullptr);
  return report_end(run, false) ? 0 : 1;
}
