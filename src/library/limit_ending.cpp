/*
 * Turns the limit that stopped a run into its message and exit status. The limit picks a table
 * row, the row picks the message, and the limit's configured value, written as text, is composed
 * into it.
 */
#include "library/limit_ending.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "library/library_messages.hpp"

namespace {

struct LimitRow {
  tacit::Limit limit;
  std::string_view name;
  LibraryMessage message;
};

// By Limit, in its order.
constexpr std::array limit_rows{
    LimitRow{tacit::Limit::Statements, "statements", LibraryMessage::StatementLimit},
    LimitRow{tacit::Limit::CallDepth, "call-depth", LibraryMessage::CallDepthLimit},
    LimitRow{tacit::Limit::WallTime, "wall-time", LibraryMessage::WallTimeLimit},
    LimitRow{tacit::Limit::Memory, "memory", LibraryMessage::MemoryLimit},
    LimitRow{tacit::Limit::Output, "output", LibraryMessage::OutputLimit},
};
// Rows are found by index alone, so one out of place would give another limit's name and message.
constexpr bool rows_in_order() {
  for (std::size_t i = 0; i < limit_rows.size(); ++i) {
    if (static_cast<std::size_t>(limit_rows[i].limit) != i) return false;
  }
  // The loop would accept a table missing its last rows; the size comparison does not.
  return limit_rows.size() == static_cast<std::size_t>(tacit::Limit::Output) + 1;
}
// A Limit after Output fails the switch of limit_value, which names every one.
static_assert(rows_in_order(), "limit_rows has one row for each Limit, in its order");

const LimitRow& row(tacit::Limit limit) { return limit_rows[static_cast<std::size_t>(limit)]; }

// Seconds, with as many decimals as the time has: 1, 0.25, 0.000001.
std::string seconds(std::chrono::nanoseconds time) {
  // A negative time counts as zero, since a negative remainder would spoil the digits taken below.
  time = std::max(time, std::chrono::nanoseconds{0});
  constexpr std::int64_t per_second = 1'000'000'000;
  std::string text = std::to_string(time.count() / per_second);
  // Adding a whole second keeps the leading zeros: 250'000'000 ns gives 1250000000, loses its
  // first digit, and is trimmed to 25, for 0.25.
  std::string fraction = std::to_string(per_second + time.count() % per_second).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// The limit asked for must be set in `limits`: its optional is read without a test.
std::string limit_value(tacit::Limit limit, const tacit::Limits& limits) {
  switch (limit) {
    case tacit::Limit::Statements: return std::to_string(*limits.statements);
    case tacit::Limit::CallDepth: return std::to_string(*limits.call_depth);
    case tacit::Limit::WallTime: return seconds(*limits.wall_time);
    case tacit::Limit::Memory: return std::to_string(*limits.memory_bytes);
    case tacit::Limit::Output: return std::to_string(*limits.output_bytes);
  }
  return {};
}

}  // namespace

std::string_view tacit::limit_name(Limit limit) { return row(limit).name; }

LimitEnding limit_ending(tacit::Limit limit, const tacit::Limits& limits) {
  const LibraryMessage message = row(limit).message;
  return {compose(message, {limit_value(limit, limits)}), message_row(message).exit_status};
}
