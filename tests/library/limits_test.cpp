/*
 * Runs small programs through Program::run with one limit set at a time and checks how each run
 * ends. A parameterized suite expects status 124, the kind of limit and the exact message from
 * programs that outgrow their limit. The single tests after it fix the boundaries: what still runs
 * or is written at the limit, how memory and frames are counted, and which report wins when a
 * fault comes first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tacit/tacit.hpp"

namespace {

using namespace std::chrono_literals;

// Counts up and writes every number, for ever.
constexpr std::string_view counting_for_ever = R"(func main
. i
: top
+ i, i, 1
.> i
:= top
endfunc
)";

// Calls itself for ever, each frame holding a vector of 1000 elements.
constexpr std::string_view recursion_with_vectors = R"(func main
call deeper
endfunc
func deeper
.[] v, 1000
call deeper
endfunc
)";

// Five statements in main, each vector of 1000 elements.
constexpr std::string_view two_vectors = R"(func main
.[] v, 1000
.[] w, 1000
. x
[]= v, 999, 7
=[] x, v, 999
endfunc
)";

// One row of the suite: a program, the limits to run it under, then the limit and message
// expected. The view stays valid because the rows point at the constants above, which live as long
// as the process.
struct LimitCase {
  const char* name;
  std::string_view program;
  tacit::Limits limits;
  tacit::Limit limit;
  const char* message;
};

class EachLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(EachLimit, EndsTheRunWithItsStatusAndLine) {
  const LimitCase& c = GetParam();
  const tacit::RunResult result = tacit::Program::from_text(c.program).run("", c.limits);
  EXPECT_EQ(result.status, 124);
  EXPECT_EQ(result.limit, c.limit);
  // An empty optional equals no text, so this also demands that a message is there.
  EXPECT_EQ(result.message, c.message);
}

// Each row sets one limit and leaves the others at their defaults. An element takes 8 bytes, so in
// memory_of_vectors the first vector's 8000 bytes fit in 12000 and the second, making 16000, does
// not. In memory_of_frames the vectors alone pass 1048576 bytes by the 132nd frame, at 1056000.
INSTANTIATE_TEST_SUITE_P(Limits, EachLimit,
                         testing::Values(LimitCase{"statements",
                                                   counting_for_ever,
                                                   {.statements = 1000},
                                                   tacit::Limit::Statements,
                                                   "Statement limit of 1000 reached."},
                                         LimitCase{"call_depth",
                                                   recursion_with_vectors,
                                                   {.call_depth = 100},
                                                   tacit::Limit::CallDepth,
                                                   "Call depth limit of 100 frames reached."},
                                         LimitCase{"wall_time",
                                                   counting_for_ever,
                                                   {.wall_time = 50ms},
                                                   tacit::Limit::WallTime,
                                                   "Time limit of 0.05 s reached."},
                                         LimitCase{"memory_of_vectors",
                                                   two_vectors,
                                                   {.memory_bytes = 12000},
                                                   tacit::Limit::Memory,
                                                   "Memory limit of 12000 bytes reached."},
                                         LimitCase{"memory_of_frames",
                                                   recursion_with_vectors,
                                                   {.memory_bytes = 1 << 20},
                                                   tacit::Limit::Memory,
                                                   "Memory limit of 1048576 bytes reached."},
                                         LimitCase{"output",
                                                   counting_for_ever,
                                                   {.output_bytes = 100},
                                                   tacit::Limit::Output,
                                                   "Output limit of 100 bytes reached."}),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return info.param.name;
                         });

TEST(StatementLimit, LetsTheLastStatementRunAndStopsTheOneAfter) {
  const tacit::Program program = tacit::Program::from_text(two_vectors);
  const tacit::RunResult all = program.run("", {.statements = 5});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.limit, std::nullopt);
  EXPECT_EQ(all.statements, 5U);
  // The same program again: counting starts anew with each run, and the fifth statement, the read
  // of v, is refused and not counted.
  const tacit::RunResult cut = program.run("", {.statements = 4});
  EXPECT_EQ(cut.limit, tacit::Limit::Statements);
  EXPECT_EQ(cut.statements, 4U);
}

TEST(StatementLimit, KeepsWhatWasWrittenBeforeIt) {
  // Two statements before the loop, then three a turn: the jump lands past the label.
  const tacit::RunResult result =
      tacit::Program::from_text(counting_for_ever).run("", {.statements = 2 + 3 * 3 + 2});
  // Three whole turns bring the count to 11; the last two statements add and write 4, and the jump
  // after them is refused.
  EXPECT_EQ(result.output, "1\n2\n3\n4\n");
}

TEST(OutputLimit, KeepsExactlyThatManyBytes) {
  const tacit::RunResult result =
      tacit::Program::from_text(counting_for_ever).run("", {.output_bytes = 5});
  // The fifth byte is the 3, so the write is cut before its newline.
  EXPECT_EQ(result.output, "1\n2\n3");
}

TEST(MemoryLimit, CountsTheVectorAReplacementFreesFirst) {
  // 1000 elements declared twice in one slot hold 8000 bytes, never 16000.
  constexpr std::string_view redeclared = "func main\n.[] v, 1000\n.[] v, 1000\nendfunc\n";
  const tacit::RunResult result =
      tacit::Program::from_text(redeclared).run("", {.memory_bytes = 12000});
  // 12000 lies between the two sums: charging the new vector before freeing the old one would end
  // this run at the limit.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.limit, std::nullopt);
}

TEST(CallDepthLimit, AllowsThatManyFrames) {
  constexpr std::string_view three_deep =
      "func main\ncall a\nendfunc\nfunc a\ncall b\nendfunc\nfunc b\nendfunc\n";
  const tacit::Program program = tacit::Program::from_text(three_deep);
  const tacit::RunResult enough = program.run("", {.call_depth = 3});
  EXPECT_EQ(enough.status, 0);
  // The frame of main counts towards the depth, but its start is not a call: three frames, two
  // calls.
  EXPECT_EQ(enough.deepest, 3U);
  EXPECT_EQ(enough.calls, 2U);
  const tacit::RunResult short_of_one = program.run("", {.call_depth = 2});
  EXPECT_EQ(short_of_one.limit, tacit::Limit::CallDepth);
  // The refused frame of b is not counted in the depth reached.
  EXPECT_EQ(short_of_one.deepest, 2U);
}

TEST(WallTimeLimit, EndsAnEndlessLoopOnceItsTimeHasPassed) {
  const auto start = std::chrono::steady_clock::now();
  const tacit::RunResult result =
      tacit::Program::from_text(counting_for_ever).run("", {.wall_time = 200ms});
  // Only the lower bound is checked, since a busy machine may end the run later. The clock starts
  // before loading, so the span covers the whole run.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(result.limit, tacit::Limit::WallTime);
}

// The write of x is the one statement allowed, and it faults: the run ends with status 1 and the
// fault's message, not with 124. The output carries the same report with a newline added.
TEST(Limits, AFaultBeforeTheLimitIsTheReport) {
  const tacit::RunResult result =
      tacit::Program::from_text("func main\n.> x\nendfunc\n").run("", {.statements = 1});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.limit, std::nullopt);
  EXPECT_EQ(result.message, "Use of undeclared variable x");
  EXPECT_EQ(result.output, "Use of undeclared variable x\n");
}

}  // namespace
