// The engine as the playground's worker calls it: a run as tacit makes it, counted or in
// tacit's own loop; a run with the profile of tacit-debug --profile; the checker's findings
// as data. (The language server's hover joins them in hover_bindings.cpp.)
//
// A report ends a run as it ends tacit, through _Exit, which ends the module instance: the
// worker gives every run an instance of its own, and learns the report's line and the count
// from `Module.runReported`, called just before.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "check/program_check.hpp"
#include "console/messages.hpp"
#include "debug/debug_options.hpp"
#include "debug/observed_run.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "interpreter/interpreter.hpp"
#include "playground/statement_count.hpp"

namespace {

using emscripten::val;

// clang-format off
// The message's bytes as they are: a name in it may hold a NUL.
EM_JS(void, tell_report, (const char* message, std::size_t length, double statements), {
  Module["runReported"](new TextDecoder().decode(HEAPU8.subarray(message, message + length)),
                        statements);
});
// clang-format on

// The count of the run under way, for the report; null where the run counts nothing.
const StatementCount* running_count = nullptr;

// Called by `fail` before the message is written, while the run's state is still there.
void note_report(const ReportedFault& fault) {
  std::string message = compose(fault.message, fault.args);
  double statements =
      running_count != nullptr ? static_cast<double>(running_count->executed()) : -1.0;
  tell_report(message.data(), message.size(), statements);
}

// Runs the program file as tacit does, in tacit's own loop; with `count`, statement by
// statement instead, so that they are counted, at about half the speed. Gives the count,
// or -1 without one, of a run that ends normally.
double run(const std::string& path, bool count) {
  set_fatal_report_prelude(note_report);
  if (!count) {
    Interpreter interpreter(path);
    interpreter.interpret();
    return -1.0;
  }
  StatementCount counted;
  running_count = &counted;
  Interpreter interpreter(path, TranslationOptions{.optimize = false});
  interpreter.interpret(counted);
  running_count = nullptr;
  return static_cast<double>(counted.executed());
}

// Runs the program file as tacit-debug --profile=PROFILE does, PROFILE being an .svg file
// for the flame graph or another for the folded stacks; gives the exit status of a run
// that ends normally.
int profile(const std::string& path, const std::string& profile) {
  set_fatal_report_prelude(note_report);
  DebugOptions options;
  options.program = path;
  options.profile = profile;
  return run_observed(options);
}

const char* severity_name(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

val range_of(const SourceRange& where) {
  val range = val::object();
  range.set("line", where.line);
  range.set("column", where.column);
  range.set("endLine", where.line);
  range.set("endColumn", where.end_column);
  return range;
}

// What tacit-debug --check finds in `text`, each finding with its place in bytes from
// 1, its severity, the name -W gives its kind, its text as --check words it, and its notes.
val check(const std::string& text) {
  val found = val::array();
  for (const Diagnostic& diagnostic : check_program_text(text)) {
    val entry = range_of(diagnostic.where);
    entry.set("severity", severity_name(diagnostic.severity));
    entry.set("kind", std::string(check_kind_name(diagnostic.kind)));
    std::string message = diagnostic.text;
    if (!diagnostic.hint.empty()) message += "; " + diagnostic.hint;
    entry.set("text", message);
    val notes = val::array();
    for (const DiagnosticNote& note : diagnostic.notes) {
      val shown = range_of(note.where);
      shown.set("text", note.text);
      notes.call<void>("push", shown);
    }
    entry.set("notes", notes);
    if (diagnostic.fix) {
      val fix = range_of(diagnostic.fix->where);
      fix.set("text", diagnostic.fix->text);
      entry.set("fix", fix);
    }
    found.call<void>("push", entry);
  }
  return found;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tacit_engine) {
  emscripten::function("run", &run);
  emscripten::function("profile", &profile);
  emscripten::function("check", &check);
}
