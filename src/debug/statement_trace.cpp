#include "debug/statement_trace.hpp"

#include <charconv>
#include <string_view>

#include "console/output.hpp"
#include "console/shown_text.hpp"
#include "debug/debug_messages.hpp"
#include "program/instruction_set.hpp"

namespace {

// The system takes the text in pieces of about this size.
constexpr std::size_t buffer_bytes = 1 << 16;
// Deeper calls keep this indentation and show their depth as a number: a deep recursion
// would otherwise make lines of megabytes.
constexpr std::size_t deepest_indented = 32;

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\v\f";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

// The decimal text of a value, valid while `digits` lives.
std::string_view decimal(char (&digits)[24], std::int64_t value) {
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {digits, static_cast<std::size_t>(end - digits)};
}

}  // namespace

StatementTrace::StatementTrace(const std::vector<Function>& functions, const ProgramLines& lines,
                               Settings settings)
    : functions_(functions),
      lines_(lines),
      settings_(std::move(settings)),
      numbering_(functions),
      heads_(numbering_.count()) {
  if (settings_.live) buffer_.reserve(buffer_bytes + 4096);
}

void StatementTrace::begin(const TranslatedFunction& code, std::uint32_t function, std::uint32_t pc,
                           std::size_t depth, ActivationRecord& top) {
  Record& record = pending_record_;
  record = {function, pc, static_cast<std::uint32_t>(depth)};
  pending_ = &code;
  switch (functions_[function].statements[pc].type) {
    case StmtType::DeclareVector: record.effect = Effect::Vector; break;
    case StmtType::StoreElement:
    case StmtType::ReadElement: record.effect = Effect::Element; break;
    case StmtType::CondGoto: record.effect = Effect::Jump; break;
    case StmtType::Ret:
      // A return without a value stores nothing; one from main's first frame ends the run.
      if (functions_[function].statements[pc].operand1.empty() || top.caller == nullptr) break;
      // The value is taken now: the frame it comes from is gone when the return is done.
      record.effect = Effect::Returned;
      record.value = CallStack::values(top)[operand_slot(code.code[pc], 1)];
      record.caller = static_cast<std::uint32_t>(top.caller->function->source - functions_.data());
      record.call = top.return_pc;
      break;
    case StmtType::WriteScalar:
    case StmtType::WriteElement:
    case StmtType::Label:
    case StmtType::Goto:
    case StmtType::Param:
    case StmtType::Call: break;
    default:
      // The rest store into the scalar their first operand names, but for a line whose
      // mnemonic was not recognised.
      if (recognised(functions_[function].statements[pc].type)) {
        record.effect = Effect::Scalar;
      }
  }
}

void StatementTrace::finish_pending(ActivationRecord& top) {
  Record& record = pending_record_;
  const Instruction& in = pending_->code[record.pc];
  const std::int64_t* values = CallStack::values(top);
  switch (record.effect) {
    case Effect::None:
    case Effect::Discarded: break;
    case Effect::Scalar:
    case Effect::Jump:
      record.value = values[operand_slot(in, record.effect == Effect::Jump ? 2 : 1)];
      break;
    case Effect::Vector:
      record.value = static_cast<std::int64_t>(CallStack::vectors(top)[in.a].length);
      break;
    case Effect::Element: {
      // The statement ran, so the position is valid.
      record.index = values[operand_slot(in, 2)];
      auto i = static_cast<std::uint64_t>(record.index);
      record.value = CallStack::vectors(top)[operand_slot(in, 1)].elements[i];
      break;
    }
    case Effect::Returned:
      // `top` is the caller's frame again: the value went to the call's result name if
      // the caller has declared it (a call without one discards it).
      if (!CallStack::declared(top)[operand_slot(top.function->code[record.call], 2)]) {
        record.effect = Effect::Discarded;
      }
      break;
  }
  complete(record);
}

void StatementTrace::interrupt() {
  if (pending_ == nullptr) return;
  pending_record_.effect = Effect::None;
  complete(pending_record_);
}

void StatementTrace::complete(const Record& record) {
  pending_ = nullptr;
  if (settings_.live) {
    render(record, buffer_);
    if (buffer_.size() >= buffer_bytes) flush();
  }
  if (settings_.last == 0) return;
  // The ring grows with the statements run, up to its size: a size far beyond what a
  // run reaches costs nothing.
  if (ring_.size() < settings_.last) {
    ring_.push_back(record);
    return;
  }
  ring_[ring_next_] = record;
  if (++ring_next_ == ring_.size()) ring_next_ = 0;
}

void StatementTrace::flush() {
  if (buffer_.empty()) return;
  write_held_text(buffer_);
  buffer_.clear();
}

void StatementTrace::write_recent() {
  std::size_t count = ring_.size();
  if (count == 0) return;
  std::string text = compose(DebugMessage::TraceRecent, {std::to_string(count)});
  text += '\n';
  std::size_t oldest = ring_next_;
  for (std::size_t k = 0; k < count; ++k) render(ring_[(oldest + k) % ring_.size()], text);
  write_to_standard_error(text);
}

const std::string& StatementTrace::head(std::uint32_t function, std::uint32_t pc) {
  std::string& head = heads_[numbering_(function, pc)];
  if (head.empty()) {
    const Function& f = functions_[function];
    std::size_t line = f.statements[pc].line;
    head = compose(DebugMessage::TraceStep, {shown(f.name), std::to_string(line),
                                             shown(trimmed(lines_.line(line)), shown_line_limit)});
  }
  return head;
}

namespace {

// A name as it may be shown; most need nothing, and cost no copy.
std::string_view shown_name(std::string_view name, std::string& scratch) {
  if (shown_as_is(name)) return name;
  scratch = shown(name);
  return scratch;
}

}  // namespace

void StatementTrace::render(const Record& record, std::string& text) {
  std::size_t levels = record.depth - 1;
  text.append(2 * std::min(levels, deepest_indented), ' ');
  char depth[24];
  if (levels > deepest_indented)
    append_composed(text, DebugMessage::TraceDepth, {decimal(depth, record.depth)});
  text += head(record.function, record.pc);
  const Stmt& stmt = functions_[record.function].statements[record.pc];
  char value[24];
  char index[24];
  std::string scratch, caller_scratch;
  switch (record.effect) {
    case Effect::None: break;
    case Effect::Scalar:
      append_composed(text, DebugMessage::TraceStoredScalar,
                      {shown_name(stmt.operand1, scratch), decimal(value, record.value)});
      break;
    case Effect::Element:
      append_composed(text, DebugMessage::TraceStoredElement,
                      {shown_name(stmt.operand1, scratch), decimal(index, record.index),
                       decimal(value, record.value)});
      break;
    case Effect::Vector:
      append_composed(text, DebugMessage::TraceDeclaredVector,
                      {shown_name(stmt.operand1, scratch), decimal(value, record.value)});
      break;
    case Effect::Jump:
      append_composed(
          text, record.value != 0 ? DebugMessage::TraceJumpTaken : DebugMessage::TraceJumpNotTaken);
      break;
    case Effect::Returned: {
      const Function& caller = functions_[record.caller];
      append_composed(text, DebugMessage::TraceReturned,
                      {shown_name(caller.statements[record.call].operand2, scratch),
                       decimal(value, record.value), shown_name(caller.name, caller_scratch)});
      break;
    }
    case Effect::Discarded:
      append_composed(text, DebugMessage::TraceReturnDiscarded, {decimal(value, record.value)});
      break;
  }
  text += '\n';
}
