#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/input.hpp"

namespace {

// Reads `count` integers from `text`, each into a target that starts at -7, so that a
// read leaving its target alone shows as -7.
std::vector<std::int64_t> extract(const std::string& text, int count) {
  std::FILE* file = std::tmpfile();
  std::fputs(text.c_str(), file);
  std::fflush(file);
  std::rewind(file);
  Input input(fileno(file));
  std::vector<std::int64_t> values;
  for (int i = 0; i < count; ++i) {
    std::int64_t target = -7;
    input.extract(target);
    values.push_back(target);
  }
  std::fclose(file);
  return values;
}

struct Case {
  std::string input;
  std::vector<std::int64_t> values;
};

class Extraction : public testing::TestWithParam<Case> {};

TEST_P(Extraction, MatchesTheStandardFormattedExtraction) {
  const Case& c = GetParam();
  EXPECT_EQ(extract(c.input, static_cast<int>(c.values.size())), c.values);
}

using V = std::vector<std::int64_t>;
constexpr std::int64_t max = INT64_MAX;
constexpr std::int64_t min = INT64_MIN;

INSTANTIATE_TEST_SUITE_P(
    Inputs, Extraction,
    testing::Values(
        Case{"1 -2\n+3\t\v\f\r 004", V{1, -2, 3, 4, -7}},
        Case{"", V{-7, -7}},
        Case{"   \n", V{-7}},
        // a token that is no number stores 0, and every later read fails
        Case{"abc 5", V{0, -7, -7}},
        Case{"12abc 5", V{12, 0, -7}},
        Case{"- 5", V{0, -7}},
        Case{"+", V{0, -7}},
        Case{"0x10 3", V{0, 0, -7}},
        Case{"3.5 4", V{3, 0, -7}},
        // out of range stores the nearest limit, then reads fail
        Case{"9223372036854775807 -9223372036854775808 1", V{max, min, 1}},
        Case{"9223372036854775808 1", V{max, -7}},
        Case{"-9223372036854775809 1", V{min, -7}},
        Case{"99999999999999999999999 1", V{max, -7}},
        Case{"-0 000000000000000000000042", V{0, 42}},
        // a number ending the input is read; the next read finds the end
        Case{"8", V{8, -7}}));

}  // namespace
