#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a run's output first departs from the expected output, as a short unified diff:
// the two lines before it, the first run of changed lines (up to three of each side),
// and two lines after it where both sides agree again.
struct FirstDifference {
  std::size_t line = 0;            // from 1
  std::vector<std::string> lines;  // ---, +++, the hunk's header and its lines, shown
};

// Nothing when the two are the same, byte for byte. The names head the --- and +++ lines.
std::optional<FirstDifference> first_difference(std::string_view expected, std::string_view actual,
                                                std::string_view expected_name,
                                                std::string_view actual_name);
