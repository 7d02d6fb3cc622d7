/*
 * Turns the places a user names into statements and keeps the list of breakpoints set on them.
 * resolve() reads the text as a line, a function with a line or label, or a file with a line, and
 * hands on to in_file(), after_label() or first_running_at_or_after(), which pass over labels,
 * since these run nothing. The list and the per-statement marks describe the same breakpoints, so
 * add() and remove() change both together.
 */
#include "debug/breakpoints.hpp"

#include <algorithm>
#include <charconv>

#include "check/near_name.hpp"
#include "debug/debug_messages.hpp"

namespace {

std::optional<std::size_t> line_number(std::string_view text) {
  std::size_t line = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
  // The whole text must be digits that fit: `12a`, `-3`, an empty text or a number too large gives
  // none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return line;
}

}  // namespace

// The program's functions are held by reference and must outlive this object; marks_ takes its
// size from numbering_, which is declared, and so built, before it.
Breakpoints::Breakpoints(const std::vector<Function>& functions)
    : functions_(functions), numbering_(functions), marks_(numbering_.count(), 0) {}

std::optional<StatementPlace> Breakpoints::first_running_at_or_after(std::uint32_t function,
                                                                     std::size_t line) const {
  const std::vector<Stmt>& statements = functions_[function].statements;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (statements[i].line >= line && statements[i].type != StmtType::Label) {
      return StatementPlace{function, static_cast<std::uint32_t>(i)};
    }
  }
  return std::nullopt;
}

std::variant<StatementPlace, Complaint> Breakpoints::in_file(std::size_t line) const {
  // The block that holds the line, or the first one after it.
  for (std::uint32_t f = 0; f < functions_.size(); ++f) {
    const std::vector<Stmt>& statements = functions_[f].statements;
    if (statements.empty() || statements.back().line < line) continue;
    if (auto place = first_running_at_or_after(f, line)) return *place;
    break;
  }
  return Complaint{DebugMessage::BreakNoLine, {std::to_string(line)}};
}

std::variant<StatementPlace, Complaint> Breakpoints::after_label(std::uint32_t function,
                                                                 std::string_view label) const {
  const std::vector<Stmt>& statements = functions_[function].statements;
  // A jump lands at the first label of the name, as a stop there does.
  auto found = std::find_if(statements.begin(), statements.end(), [&](const Stmt& stmt) {
    return stmt.type == StmtType::Label && stmt.operand1 == label;
  });
  const std::string name = functions_[function].name;
  if (found == statements.end())
    return Complaint{DebugMessage::BreakNoLabel, {name, std::string(label)}};
  // Several labels in a row lead to the same statement after them.
  for (auto it = found; it != statements.end(); ++it) {
    if (it->type != StmtType::Label) {
      return StatementPlace{function, static_cast<std::uint32_t>(it - statements.begin())};
    }
  }
  return Complaint{DebugMessage::BreakNothingAfterLabel, {name, std::string(label)}};
}

std::variant<StatementPlace, Complaint> Breakpoints::resolve(std::string_view where,
                                                             std::string_view program_path) const {
  std::string_view name = where;
  // Digits alone are a line of the file, even if a function has such a name.
  if (std::optional<std::size_t> line = line_number(where)) return in_file(*line);
  std::size_t colon = where.rfind(':');
  std::string_view after_colon;
  if (colon != std::string_view::npos) {
    name = where.substr(0, colon);
    after_colon = where.substr(colon + 1);
  }
  // Calls run the first function of a name.
  auto function = std::find_if(functions_.begin(), functions_.end(),
                               [&](const Function& f) { return f.name == name; });
  std::optional<std::size_t> line = line_number(after_colon);
  if (function == functions_.end() && line) {
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0: the whole path is its last
    // part.
    std::string_view last_part = program_path.substr(program_path.rfind('/') + 1);
    if (!name.empty() && (name == program_path || name == last_part)) return in_file(*line);
  }
  if (function == functions_.end() && colon != std::string_view::npos && !line) {
    // Not FUNC:LABEL: a function whose name holds the colon.
    name = where;
    after_colon = {};
    function = std::find_if(functions_.begin(), functions_.end(),
                            [&](const Function& f) { return f.name == name; });
  }
  // An empty name, as from `:5`, is refused even where a nameless function record matches it.
  if (function == functions_.end() || name.empty()) {
    std::vector<std::string_view> names;
    for (const Function& f : functions_) {
      if (!f.name.empty()) names.push_back(f.name);
    }
    if (auto near = near_name(name, names)) {
      return Complaint{DebugMessage::BreakNoFunctionNear, {std::string(name), std::string(*near)}};
    }
    if (line) {
      return Complaint{DebugMessage::BreakNoFunctionNorFile,
                       {std::string(name), std::string(program_path)}};
    }
    return Complaint{DebugMessage::BreakNoFunction, {std::string(name)}};
  }
  auto index = static_cast<std::uint32_t>(function - functions_.begin());
  if (!after_colon.empty() && !line) return after_label(index, after_colon);
  // Without a line, 0 is above no line number, so the function's first statement that is no label
  // is taken.
  if (auto place = first_running_at_or_after(index, line.value_or(0))) return *place;
  if (line) {
    return Complaint{DebugMessage::BreakNoLineInFunction,
                     {std::string(name), std::to_string(*line)}};
  }
  return Complaint{DebugMessage::BreakEmptyFunction, {std::string(name)}};
}

void Breakpoints::add(const Breakpoint& breakpoint) {
  list_.push_back(breakpoint);
  // A count and not a flag: two breakpoints may share a statement, and at() must stay true until
  // both are removed.
  ++marks_[numbering_(breakpoint.place.function, breakpoint.place.statement)];
}

bool Breakpoints::remove(int number) {
  auto it = std::find_if(list_.begin(), list_.end(),
                         [&](const Breakpoint& b) { return b.number == number; });
  if (it == list_.end()) return false;
  --marks_[numbering_(it->place.function, it->place.statement)];
  list_.erase(it);
  return true;
}

Breakpoint* Breakpoints::find(int number) {
  auto it = std::find_if(list_.begin(), list_.end(),
                         [&](const Breakpoint& b) { return b.number == number; });
  // Points into list_, so it holds only until a breakpoint is added or removed.
  return it == list_.end() ? nullptr : &*it;
}
