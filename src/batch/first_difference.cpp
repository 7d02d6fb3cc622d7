#include "batch/first_difference.hpp"

#include <algorithm>

#include "batch/shown_bytes.hpp"

namespace {

constexpr std::size_t lines_before = 2;
constexpr std::size_t lines_from = 3;
// A longer line is cut: a program that writes one endless line must not flood the report.
constexpr std::size_t shown_line_bytes = 120;

// A line of output with its newline, if it has one: the last line may lack it, and that
// is a difference too.
struct OutputLine {
  std::string_view text;
  bool ends_with_newline = true;
  bool operator==(const OutputLine&) const = default;
};

std::vector<OutputLine> output_lines(std::string_view text) {
  std::vector<OutputLine> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back({text, false});
      break;
    }
    lines.push_back({text.substr(0, end), true});
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A hunk's range as unified diffs write it: an empty range names the line before it.
std::string hunk_range(std::size_t first, std::size_t count) {
  if (count == 1) return std::to_string(first);
  return std::to_string(count == 0 ? first - 1 : first) + "," + std::to_string(count);
}

void add_line(std::vector<std::string>& lines, char mark, const OutputLine& line) {
  std::string shown(1, mark);
  if (line.text.size() > shown_line_bytes) {
    shown += shown_bytes(line.text.substr(0, shown_line_bytes)) + "...";
  } else {
    shown += shown_bytes(line.text);
  }
  lines.push_back(std::move(shown));
  if (!line.ends_with_newline) lines.emplace_back("\\ No newline at end of file");
}

}  // namespace

std::optional<FirstDifference> first_difference(std::string_view expected, std::string_view actual,
                                                std::string_view expected_name,
                                                std::string_view actual_name) {
  if (expected == actual) return std::nullopt;
  const std::vector<OutputLine> want = output_lines(expected);
  const std::vector<OutputLine> got = output_lines(actual);
  const std::size_t differs =
      std::mismatch(want.begin(), want.end(), got.begin(), got.end()).first - want.begin();
  const std::size_t first = differs - std::min(differs, lines_before);
  std::size_t want_end = std::min(want.size(), differs + lines_from);
  std::size_t got_end = std::min(got.size(), differs + lines_from);
  // Lines that agree again at the end of both sides are context, not changes: a wrong
  // value among right ones shows as one line out and one in.
  std::size_t after = 0;
  while (want_end > differs && got_end > differs && want[want_end - 1] == got[got_end - 1]) {
    --want_end;
    --got_end;
    ++after;
  }

  FirstDifference difference;
  difference.line = differs + 1;
  std::vector<std::string>& lines = difference.lines;
  lines.push_back("--- " + shown_bytes(expected_name));
  lines.push_back("+++ " + shown_bytes(actual_name));
  lines.push_back("@@ -" + hunk_range(first + 1, want_end + after - first) + " +" +
                  hunk_range(first + 1, got_end + after - first) + " @@");
  for (std::size_t i = first; i < differs; ++i) add_line(lines, ' ', want[i]);
  for (std::size_t i = differs; i < want_end; ++i) add_line(lines, '-', want[i]);
  for (std::size_t i = differs; i < got_end; ++i) add_line(lines, '+', got[i]);
  for (std::size_t i = want_end; i < want_end + after; ++i) add_line(lines, ' ', want[i]);
  return difference;
}
