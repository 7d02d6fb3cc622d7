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

// The first run of changed lines, from the first difference on: a line put in or left
// out shows as that line alone, and a wrong value among right ones as one line out and
// one in, the lines where both sides agree again following as context.
struct ChangeBlock {
  std::size_t removed = 0;
  std::size_t added = 0;
  std::size_t context_after = 0;
};

ChangeBlock first_change_block(const std::vector<OutputLine>& want,
                               const std::vector<OutputLine>& got, std::size_t from) {
  // The sides align again along a longest common subsequence of their next lines; a few
  // are enough to see where the first block ends.
  constexpr std::size_t window = 8;
  const std::size_t n = std::min(window, want.size() - from);
  const std::size_t m = std::min(window, got.size() - from);
  std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      common[i][j] = want[from + i] == got[from + j] ? common[i + 1][j + 1] + 1
                                                     : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::size_t i = 0;
  std::size_t j = 0;
  while ((i < n || j < m) && !(i < n && j < m && want[from + i] == got[from + j])) {
    if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
      ++i;
    } else {
      ++j;
    }
  }
  ChangeBlock block{std::min(i, lines_from), std::min(j, lines_from), 0};
  // A block cut short has no context after it: the lines there are still changes.
  if (block.removed < i || block.added < j) return block;
  while (block.context_after < lines_before && from + i + block.context_after < want.size() &&
         from + j + block.context_after < got.size() &&
         want[from + i + block.context_after] == got[from + j + block.context_after]) {
    ++block.context_after;
  }
  return block;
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
  const ChangeBlock block = first_change_block(want, got, differs);
  const std::size_t want_end = differs + block.removed;
  const std::size_t got_end = differs + block.added;
  const std::size_t after = block.context_after;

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
