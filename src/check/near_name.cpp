#include "check/near_name.hpp"

#include <numeric>

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t longer = std::max(a.size(), b.size());
  const std::size_t far = limit + 1;
  if (longer - std::min(a.size(), b.size()) > limit) return far;
  // Three rows of the table; a swap of two neighbours counts as one edit, as typing makes
  // them. A cell more than `limit` off the diagonal takes more edits than that, so only
  // the band along it is worked out: two long names cost their length, not its square.
  // A row whose least entry passes the limit ends it.
  auto in_band = [limit](std::size_t i, std::size_t j) { return (i > j ? i - j : j - i) <= limit; };
  std::vector<std::size_t> before(b.size() + 1, far);
  std::vector<std::size_t> above(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1, far);
  std::iota(above.begin(), above.end(), std::size_t{0});
  auto cell = [&](const std::vector<std::size_t>& r, std::size_t i, std::size_t j) {
    return in_band(i, j) ? r[j] : far;
  };
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t least = cell(row, i, 0);
    const std::size_t last = std::min(b.size(), i + limit);
    for (std::size_t j = i > limit ? i - limit : 1; j <= last; ++j) {
      row[j] = std::min({cell(above, i - 1, j) + 1, cell(row, i, j - 1) + 1,
                         cell(above, i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], cell(before, i - 2, j - 2) + 1);
      }
      least = std::min(least, row[j]);
    }
    if (least > limit) return far;
    std::swap(before, above);
    std::swap(above, row);
  }
  return above[b.size()];
}
