#include "debug/run_observer.hpp"

#include <string>

#include "console/messages.hpp"

void RunObserver::start(const Function& main) {
  statistics_.nested(1);
  std::uint32_t function = index(main);
  frames_.push_back({function, 0, settings_.profile ? paths_.root(function) : 0,
                     statistics_.statement_counts(function)});
}

void RunObserver::stop() { fail(Message::StepLimitReached); }

void RunObserver::trace(const Stmt& statement) const {
  const Function& function = functions_[frames_.back().function];
  warn(Message::TraceStep, {function.name, std::to_string(statement.line),
                            settings_.trace->line(statement.line)});
}

std::optional<RunObserver::Location> RunObserver::location() const {
  // A frame just made has run nothing yet: the call that made it is what runs.
  for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
    if (frame->pc == no_statement_yet) continue;
    const Function& function = functions_[frame->function];
    return Location{&function, &function.statements[frame->pc]};
  }
  return std::nullopt;
}
