#include "batch/first_difference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string expected;
  std::string actual;
  std::size_t line;
  std::vector<std::string> hunk;  // after the --- and +++ lines
};

class FirstDifference : public testing::TestWithParam<Case> {};

TEST_P(FirstDifference, ShowsTheLinesAroundItAsAUnifiedDiff) {
  const Case& c = GetParam();
  const auto difference = first_difference(c.expected, c.actual, "a.out", "output");
  ASSERT_TRUE(difference.has_value());
  EXPECT_EQ(difference->line, c.line);
  std::vector<std::string> want{"--- a.out", "+++ output"};
  want.insert(want.end(), c.hunk.begin(), c.hunk.end());
  EXPECT_EQ(difference->lines, want);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FirstDifference,
    testing::Values(
        // a changed line deep in: the lines around it as context
        Case{"1\n2\n3\n4\n5\n6\n7\n",
             "1\n2\n3\nX\n5\n6\n7\n",
             4,
             {"@@ -2,5 +2,5 @@", " 2", " 3", "-4", "+X", " 5", " 6"}},
        // more changed lines than are shown: three of each side
        Case{"1\n2\n3\n4\n5\n",
             "1\nA\nB\nC\nD\n",
             2,
             {"@@ -1,4 +1,4 @@", " 1", "-2", "-3", "-4", "+A", "+B", "+C"}},
        // a line put in or left out is that line alone
        Case{"1\n2\n3\n", "X\n1\n2\n3\n", 1, {"@@ -1,2 +1,3 @@", "+X", " 1", " 2"}},
        Case{"1\n2\n3\n4\n", "1\n3\n4\n", 2, {"@@ -1,4 +1,3 @@", " 1", "-2", " 3", " 4"}},
        // at the first line, near the end: as much as there is
        Case{"1\n", "2\n", 1, {"@@ -1 +1 @@", "-1", "+2"}},
        // nothing written: the empty side's range names the line before it
        Case{"1\n2\n", "", 1, {"@@ -1,2 +0,0 @@", "-1", "-2"}},
        // a line more than expected
        Case{"1\n", "1\n2\n", 2, {"@@ -1 +1,2 @@", " 1", "+2"}},
        // only the last newline differs
        Case{"1\n2\n",
             "1\n2",
             2,
             {"@@ -1,2 +1,2 @@", " 1", "-2", "+2", "\\ No newline at end of file"}},
        // bytes that are no text are shown escaped, a long line is cut
        Case{"ok\n", "o\x1b[2J\xff\n", 1, {"@@ -1 +1 @@", "-ok", "+o\\x1b[2J\\xff"}},
        Case{"\n",
             std::string(500, '7') + "\n",
             1,
             {"@@ -1 +1 @@", "-", "+" + std::string(120, '7') + "..."}}));

TEST(FirstDifference, IsNoneForTheSameBytes) {
  EXPECT_FALSE(first_difference("1\n2\n", "1\n2\n", "a.out", "output").has_value());
  EXPECT_FALSE(first_difference("", "", "a.out", "output").has_value());
}

}  // namespace
