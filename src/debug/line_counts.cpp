#include "debug/line_counts.hpp"

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t count_columns = 9;
constexpr std::size_t line_columns = 5;

void append_right_aligned(std::string& text, std::string_view field, std::size_t columns) {
  // A field already wide enough is kept whole; the test also keeps the unsigned subtraction from
  // wrapping round.
  if (field.size() < columns) text.append(columns - field.size(), ' ');
  text += field;
}

void append_line(std::string& text, std::string_view count, std::size_t line,
                 std::string_view source) {
  append_right_aligned(text, count, count_columns);
  text += ':';
  append_right_aligned(text, std::to_string(line), line_columns);
  text += ':';
  text += source;
  text += '\n';
}

// gcov's branch lines in its counts form (-c): the jump taken first, then the way on;
// gcov marks the way on only where the jump ran.
void append_branches(std::string& text, std::uint64_t runs, const RunStatistics::Branches& to) {
  const std::pair<std::uint64_t, std::string_view> ways[] = {{to.taken, ""},
                                                             {to.fell_through, " (fallthrough)"}};
  for (std::size_t way = 0; way < std::size(ways); ++way) {
    text += "branch ";
    append_right_aligned(text, std::to_string(way), 2);
    if (runs == 0) {
      text += " never executed";
    } else {
      text += " taken ";
      text += std::to_string(ways[way].first);
      text += ways[way].second;
    }
    text += '\n';
  }
}

}  // namespace

std::string gcov_text(std::string_view source_name, const ProgramLines& lines,
                      const std::vector<Function>& functions, const RunStatistics& statistics) {
  // By line number: the executions of the statement there; none for other lines.
  std::vector<std::optional<std::uint64_t>> counts(lines.count() + 1);
  // By line number: where the conditional jump there went; none for other lines.
  std::vector<std::optional<RunStatistics::Branches>> branches(lines.count() + 1);
  for (std::size_t f = 0; f < functions.size(); ++f) {
    const std::vector<Stmt>& statements = functions[f].statements;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      const Stmt& stmt = statements[i];
      if (stmt.type == StmtType::Label || stmt.line == 0 || stmt.line > lines.count()) continue;
      counts[stmt.line] = counts[stmt.line].value_or(0) + statistics.count(f, i);
      if (stmt.type == StmtType::CondGoto) branches[stmt.line] = statistics.branches(f, i);
    }
  }
  std::string text;
  append_line(text, "-", 0, std::string("Source:").append(source_name));
  append_line(text, "-", 0, "Runs:1");
  for (std::size_t line = 1; line <= lines.count(); ++line) {
    const std::optional<std::uint64_t>& count = counts[line];
    std::string field = !count ? "-" : *count == 0 ? "#####" : std::to_string(*count);
    append_line(text, field, line, lines.line(line));
    if (branches[line]) append_branches(text, count.value_or(0), *branches[line]);
  }
  return text;
}
