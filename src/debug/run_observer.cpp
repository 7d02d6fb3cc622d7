#include "debug/run_observer.hpp"

#include "debug/debug_messages.hpp"

void RunObserver::start(const Function& main) {
  statistics_.nested(1);
  std::uint32_t function = index(main);
  frames_.push_back({function, 0, settings_.profile ? paths_.root(function) : 0,
                     statistics_.statement_counts(function), statistics_.branch_counts(function)});
}

void RunObserver::traced_step(const TranslatedFunction& function, std::uint32_t pc,
                              std::size_t depth) {
  StatementTrace& trace = *settings_.trace;
  // What the statement before did is there to see now, before anything else happens.
  trace.finish(interpreter_.top_frame());
  if (!count_step(function, pc)) return;
  std::uint32_t traced = frames_.back().function;
  if (trace.traces(traced)) trace.begin(function, traced, pc, depth, interpreter_.top_frame());
}

void RunObserver::stop() { fail(DebugMessage::StepLimitReached); }
