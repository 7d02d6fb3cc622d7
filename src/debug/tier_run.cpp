#include "debug/tier_run.hpp"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "debug/debug_messages.hpp"
#include "debug/run_statistics.hpp"
#include "interpreter/interpreter.hpp"

namespace {

struct TierRun {
  const Interpreter& interpreter;
  // Taken after the interpreter is built, so its construction is not counted.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// The fatal report hook takes no context: the run it reports on.
const TierRun* ending_run = nullptr;

// Whether the run had the tier and from which module, or why it ran interpreted.
void report_tier_availability(const TierRun& run) {
  if (std::optional<TierAvailability> availability = run.interpreter.tier_availability()) {
    warn(DebugMessage::StatsTier, {availability_text(*availability)});
  }
}

// A batch the tier compiled, or refused: then its functions ran interpreted, and why.
void report_batch(const CompiledBatch& batch) {
  std::string names;
  for (const std::string& name : batch.functions) names += (names.empty() ? "" : " ") + name;
  if (!batch.refusal.empty()) {
    warn(DebugMessage::StatsNotCompiled, {names, batch.refusal});
    return;
  }
  warn(DebugMessage::StatsCompiled,
       {names, std::to_string(batch.instructions), batch.pipeline, seconds_text(batch.took)});
}

void report_statistics(const TierRun& run) {
  report_tier_availability(run);
  for (const CompiledBatch& batch : run.interpreter.tier_statistics()) report_batch(batch);
  for (const auto& [function, delay] : run.interpreter.tier_entry_delays()) {
    warn(DebugMessage::StatsEntered, {function, seconds_text(delay)});
  }
  warn(DebugMessage::StatsRunTime, {seconds_text(std::chrono::steady_clock::now() - run.start)});
}

void report_at_fatal_end(const ReportedFault& /*fault*/) { report_statistics(*ending_run); }

}  // namespace

void run_with_tier(const DebugOptions& options) {
  Interpreter interpreter{options.program, {}, options.engine};
  TierRun run{interpreter};
  if (options.stats) {
    ending_run = &run;
    set_fatal_report_hook(report_at_fatal_end);
  }
  interpreter.interpret();
  if (options.stats) {
    set_fatal_report_hook(nullptr);
    report_statistics(run);
  }
  // At once, as tacit ends, before the interpreter's teardown, which would wait for a
  // function still compiling; all output is written already.
  std::_Exit(0);
}
