/*
 * Sums the counters of single statements into the report of a run, by statement type and by
 * function. The observer adds to the counters while the program runs; report() only reads them, so
 * all the grouping is done at the end.
 */
#include "debug/run_statistics.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "debug/debug_messages.hpp"
#include "program/instruction_set.hpp"

namespace {

struct Row {
  std::string label;
  std::uint64_t count;
};

void write_rows(std::vector<Row> rows) {
  // The sort is stable, so equal counts keep the order they came in: types by code, functions as
  // they stand in the program.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.count > b.count; });
  std::size_t width = 0;
  for (const Row& row : rows) width = std::max(width, row.label.size());
  for (Row& row : rows) {
    // Pads every label to the longest one, so that the counts line up.
    row.label.resize(width, ' ');
    warn(DebugMessage::StatsRow, {row.label, std::to_string(row.count)});
  }
}

}  // namespace

// numbering_ must stay declared before both vectors, which take their size from it. They never
// grow afterwards, so pointers from statement_counts() stay good.
RunStatistics::RunStatistics(const std::vector<Function>& functions)
    : functions_(functions),
      numbering_(functions),
      counts_(numbering_.count(), 0),
      branches_(numbering_.count()) {}

void RunStatistics::report() const {
  // Taken first, so that the time spent on the report is not counted.
  auto elapsed = std::chrono::steady_clock::now() - start_;
  std::uint64_t total = 0;
  // The recognised types by code, then the lines whose mnemonic was not recognised.
  std::array<std::uint64_t, statement_type_count + 1> by_type{};
  std::vector<Row> by_function;
  for (std::size_t f = 0; f < functions_.size(); ++f) {
    const std::vector<Stmt>& statements = functions_[f].statements;
    std::uint64_t in_function = 0;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      std::uint64_t count = counts_[numbering_(f, i)];
      // The type's code is the index, so no code may exceed statement_type_count.
      by_type[static_cast<std::size_t>(statements[i].type)] += count;
      in_function += count;
    }
    if (in_function != 0) by_function.push_back({functions_[f].name, in_function});
    total += in_function;
  }
  std::vector<Row> types;
  for (std::size_t code = 0; code < by_type.size(); ++code) {
    if (by_type[code] == 0) continue;
    std::string label = recognised(static_cast<StmtType>(code))
                            ? std::string(info(static_cast<StmtType>(code)).mnemonic)
                            : compose(DebugMessage::StatsUnrecognizedType);
    types.push_back({std::move(label), by_type[code]});
  }
  warn(DebugMessage::StatsStatements, {std::to_string(total)});
  warn(DebugMessage::StatsByType);
  write_rows(std::move(types));
  warn(DebugMessage::StatsByFunction);
  write_rows(std::move(by_function));
  warn(DebugMessage::StatsCalls, {std::to_string(calls_)});
  warn(DebugMessage::StatsDeepestNesting, {std::to_string(deepest_)});
  warn(DebugMessage::StatsRunTime, {seconds_text(elapsed)});
}

std::string seconds_text(std::chrono::steady_clock::duration elapsed) {
  char text[32];
  double value = std::chrono::duration<double>(elapsed).count();
  // printf's digits: to_chars of a double is missing from some libraries (Emscripten's).
  int length = std::snprintf(text, sizeof text, "%.6f", value);
  // snprintf returns the length the full text needs, so the text must fit the buffer. A time of
  // 1.5 seconds gives "1.500000".
  return std::string(text, static_cast<std::size_t>(length));
}
