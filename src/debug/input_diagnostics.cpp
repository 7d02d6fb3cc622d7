/*
 * Counts the reads that ended in each outcome and warns in full only at the first of each. Later
 * reads of the same outcome just raise the count, which report_counts() joins into one line at the
 * end. Both go through say(), which picks the sink or the ordinary warnings.
 */
#include "debug/input_diagnostics.hpp"

#include <string_view>

#include "console/messages.hpp"
#include "debug/debug_messages.hpp"

namespace {

std::size_t kind(ReadOutcome outcome) { return static_cast<std::size_t>(outcome); }

}  // namespace

void InputDiagnostics::met(ReadOutcome outcome, const Stmt& read) {
  // The old count is tested and the new one kept: the first event sees 0 and goes on, the second
  // sees 1 and returns already counted.
  if (counts_[kind(outcome)]++ != 0) return;
  std::string target = read.operand1;
  // The index is shown as the statement writes it, such as v[i], not as its value.
  if (read.type == StmtType::ReadElement) target += "[" + read.operand2 + "]";
  std::string file_line = program_ + ":" + std::to_string(read.line);
  switch (outcome) {
    case ReadOutcome::Number: break;
    case ReadOutcome::EndOfInput: say(DebugMessage::InputAtEnd, {file_line, target}); break;
    case ReadOutcome::NotANumber:
      say(DebugMessage::InputNotANumber, {file_line, input_.rejected(), target});
      break;
    case ReadOutcome::OutOfRange: say(DebugMessage::InputOutOfRange, {file_line, target}); break;
    case ReadOutcome::AfterFailure:
      say(DebugMessage::InputAfterFailure, {file_line, target});
      break;
  }
}

void InputDiagnostics::report_counts() const {
  constexpr std::array<DebugMessage, 4> parts = {
      DebugMessage::InputCountAtEnd, DebugMessage::InputCountNotANumber,
      DebugMessage::InputCountOutOfRange, DebugMessage::InputCountAfterFailure};
  std::string counted;
  // Starts at 1 to pass over Number, so parts[k - 1] must stay in the order of ReadOutcome: counts
  // of 0, 3, 0, 1, 0 use parts[0] with 3 and parts[2] with 1.
  for (std::size_t k = 1; k < counts_.size(); ++k) {
    if (counts_[k] == 0) continue;
    if (!counted.empty()) counted += ", ";
    append_composed(counted, parts[k - 1], {std::to_string(counts_[k])});
  }
  if (!counted.empty()) say(DebugMessage::InputCounts, {counted});
}

void InputDiagnostics::say(DebugMessage message,
                           std::initializer_list<std::string_view> args) const {
  if (sink_) {
    sink_(compose(message, args));
  } else {
    warn(message, args);
  }
}
