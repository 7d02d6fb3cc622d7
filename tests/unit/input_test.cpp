#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/input.hpp"

namespace {

struct Reads {
  std::vector<std::int64_t> values;
  std::vector<ReadOutcome> outcomes;
  std::string rejected;
};

// Reads `count` integers from `text`, each into a target that starts at -7, so that a
// read leaving its target alone shows as -7.
Reads extract(const std::string& text, std::size_t count) {
  std::FILE* file = std::tmpfile();
  std::fputs(text.c_str(), file);
  std::fflush(file);
  std::rewind(file);
  std::vector<char> buffer(65536);
  Input input(fileno(file), buffer);
  Reads reads;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t target = -7;
    reads.outcomes.push_back(input.extract(target));
    reads.values.push_back(target);
  }
  reads.rejected = input.rejected();
  std::fclose(file);
  return reads;
}

struct Case {
  std::string input;
  std::vector<std::int64_t> values;
  // What each read found, as a debugger reports it: a Number, the End of input, a token
  // that is no number (X), a number out of Range, or a read after a Failure.
  std::string outcomes;
  std::string rejected = "";
};

char letter(ReadOutcome outcome) { return "NEXRF"[static_cast<std::size_t>(outcome)]; }

class Extraction : public testing::TestWithParam<Case> {};

TEST_P(Extraction, MatchesTheStandardFormattedExtraction) {
  const Case& c = GetParam();
  Reads reads = extract(c.input, c.values.size());
  EXPECT_EQ(reads.values, c.values);
  std::string outcomes;
  for (ReadOutcome outcome : reads.outcomes) outcomes += letter(outcome);
  EXPECT_EQ(outcomes, c.outcomes);
  EXPECT_EQ(reads.rejected, c.rejected);
}

using V = std::vector<std::int64_t>;
constexpr std::int64_t max = INT64_MAX;
constexpr std::int64_t min = INT64_MIN;

INSTANTIATE_TEST_SUITE_P(
    Inputs, Extraction,
    testing::Values(Case{"1 -2\n+3\t\v\f\r 004", V{1, -2, 3, 4, -7}, "NNNNE"},
                    Case{"", V{-7, -7}, "EE"}, Case{"   \n", V{-7}, "E"},
                    // a token that is no number stores 0, and every later read fails
                    Case{"abc 5", V{0, -7, -7}, "XFF", "abc"},
                    Case{"12abc 5", V{12, 0, -7}, "NXF", "abc"}, Case{"- 5", V{0, -7}, "XF", "-"},
                    Case{"+", V{0, -7}, "XF", "+"}, Case{"0x10 3", V{0, 0, -7}, "NXF", "x10"},
                    Case{"3.5 4", V{3, 0, -7}, "NXF", ".5"},
                    // out of range stores the nearest limit, then reads fail
                    Case{"9223372036854775807 -9223372036854775808 1", V{max, min, 1}, "NNN"},
                    Case{"9223372036854775808 1", V{max, -7}, "RF"},
                    Case{"-9223372036854775809 1", V{min, -7}, "RF"},
                    Case{"99999999999999999999999 1", V{max, -7}, "RF"},
                    Case{"-0 000000000000000000000042", V{0, 42}, "NN"},
                    // a number ending the input is read; the next read finds the end
                    Case{"8", V{8, -7}, "NE"}, Case{"-", V{0, -7, -7}, "XFF", "-"}));

// Each read's value and outcome, `count` of them, as `Reads` tells them.
std::string read_out(Input& input, std::size_t count) {
  std::string told;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t target = -7;
    ReadOutcome outcome = input.extract(target);
    told += std::to_string(target) + letter(outcome) + " ";
  }
  return told;
}

TEST(ReadingAgain, GivesTheSameReadsFromWhatWasKeptThenGoesOnWhereTheDescriptorWas) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::vector<char> buffer(65536);
  Input input(ends[0], buffer);
  input.keep_for_reading_again();
  // A pipe, read once: what comes after is read only once the kept part is read again.
  ASSERT_EQ(::write(ends[1], "12 34 ", 6), 6);
  EXPECT_EQ(read_out(input, 2), "12N 34N ");
  input.read_again();
  EXPECT_EQ(read_out(input, 2), "12N 34N ");
  ASSERT_EQ(::write(ends[1], "56 x 7", 6), 6);
  ::close(ends[1]);
  EXPECT_EQ(read_out(input, 4), "56N 0X -7F -7F ");
  EXPECT_EQ(input.rejected(), "x");
  input.read_again();
  EXPECT_EQ(input.rejected(), "");
  EXPECT_EQ(read_out(input, 5), "12N 34N 56N 0X -7F ");
  EXPECT_EQ(input.rejected(), "x");
  ::close(ends[0]);
}

TEST(ReadingAgain, MeetsTheEndWhereTheFirstReadingMetIt) {
  std::FILE* file = std::tmpfile();
  std::fputs("1 2", file);
  std::fflush(file);
  std::rewind(file);
  std::vector<char> buffer(65536);
  Input input(fileno(file), buffer);
  input.keep_for_reading_again();
  EXPECT_EQ(read_out(input, 3), "1N 2N -7E ");
  // Written past the end after it was met: reading again ends where the first one did.
  std::fputs(" 3", file);
  std::fflush(file);
  input.read_again();
  EXPECT_EQ(read_out(input, 3), "1N 2N -7E ");
  std::fclose(file);
}

}  // namespace
