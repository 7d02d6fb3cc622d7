#include "check/near_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The whole table, as the textbook has it: insertions, deletions, substitutions and
// swaps of two neighbours.
std::size_t full_table_distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// Within the limit the distance is exact; beyond it, any number beyond it.
TEST(EditDistance, AgreesWithTheWholeTableWithinItsLimit) {
  std::mt19937 random(13);
  std::uniform_int_distribution<std::size_t> length(0, 9);
  std::uniform_int_distribution<int> letter('a', 'c');
  for (int round = 0; round < 20000; ++round) {
    std::string a(length(random), ' ');
    std::string b(length(random), ' ');
    for (char& c : a) c = static_cast<char>(letter(random));
    for (char& c : b) c = static_cast<char>(letter(random));
    for (std::size_t limit : {0, 1, 2, 3}) {
      std::size_t want = std::min(full_table_distance(a, b), limit + 1);
      EXPECT_EQ(std::min(edit_distance(a, b, limit), limit + 1), want)
          << "'" << a << "' and '" << b << "' within " << limit;
    }
  }
}

// Names as long as a command line holds, one edit apart: the hint comes, and comes at once.
TEST(EditDistance, LongNamesOneEditApart) {
  std::string name(100000, 'y');
  std::string typo = name;
  typo.back() = 'z';
  EXPECT_EQ(edit_distance(name, typo, 2), 1U);
  EXPECT_EQ(near_name(typo, std::vector<std::string>{"main", name}), name);
}

}  // namespace
