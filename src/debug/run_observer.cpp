/*
 * Holds the observer's rarer paths: making main's frame on the first counted step, stepping with a
 * trace, and ending the run at the step limit.
 */
#include "debug/run_observer.hpp"

#include "debug/debug_messages.hpp"

void RunObserver::start(const Function& main) {
  statistics_.nested(1);
  std::uint32_t function = index(main);
  frames_.push_back({.function = function,
                     .pc = no_statement_yet,
                     .path = settings_.profile ? paths_.root(function) : 0,
                     .repeats_past_path = 0,
                     .counts = statistics_.statement_counts(function)});
}

void RunObserver::traced_step(const TranslatedFunction& function, std::uint32_t pc,
                              std::size_t depth) {
  // Finishing comes before count_step, which may end the run at the limit or return false at the
  // function's end.
  StatementTrace& trace = *settings_.trace;
  // What the statement before did is there to see now, before anything else happens.
  trace.finish(interpreter_.top_frame());
  if (!count_step(function, pc)) return;
  // Read only after count_step, which on the first step pushes the frame used here.
  std::uint32_t traced = frames_.back().function;
  if (trace.traces(traced)) trace.begin(function, traced, pc, depth, interpreter_.top_frame());
}

void RunObserver::stop() { fail(DebugMessage::StepLimitReached); }
