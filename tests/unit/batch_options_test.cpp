/*
 * Checks how the words of a command line become either BatchOptions or a CommandLineAnswer, which
 * carries a text and an exit status. Every test goes through `parsed`; those that expect options
 * use `options_of`, which turns an unexpected answer into a test failure. Refused command lines
 * are a table of words and the exact text each must give.
 */
#include "batch/batch_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::variant<BatchOptions, CommandLineAnswer> parsed(std::vector<const char*> words) {
  // The parser gets words laid out as main does, with the program's name first.
  words.insert(words.begin(), "tacit-test");
  return parse_batch_options(static_cast<int>(words.size()), words.data());
}

BatchOptions options_of(std::vector<const char*> words) {
  auto result = parsed(std::move(words));
  if (auto* answer = std::get_if<CommandLineAnswer>(&result)) {
    // Records the answer's text as the failure and returns default options, so the caller can go
    // on without reading the wrong alternative.
    ADD_FAILURE() << answer->text;
    return {};
  }
  return std::get<BatchOptions>(result);
}

TEST(BatchOptions, ReadsEveryOptionInBothSpellings) {
  // Mixes a value in the next word, a value after = and the joined -j3, and puts options before
  // the operands.
  const BatchOptions options = options_of(
      {"--timeout", "0.25", "--max-statements=1000", "--max-output", "64", "--max-memory=4096",
       "-j3", "--shard=2/5", "--junit", "r.xml", "--json=r.jsonl", "--tap", "p.tac", "cases"});
  EXPECT_EQ(options.program, "p.tac");
  EXPECT_EQ(options.cases, "cases");
  EXPECT_FALSE(options.graded);
  // Fractions of a second are kept: 0.25 s is 250 ms.
  EXPECT_EQ(options.limits.wall_time, std::chrono::milliseconds(250));
  EXPECT_EQ(options.limits.statements, 1000u);
  EXPECT_EQ(options.limits.output_bytes, 64u);
  EXPECT_EQ(options.limits.memory_bytes, 4096u);
  EXPECT_EQ(options.threads, 3u);
  // Stops the test here if there is no shard, since the next line dereferences it.
  ASSERT_TRUE(options.shard.has_value());
  EXPECT_EQ(options.shard->shown(), "2/5");
  EXPECT_EQ(options.junit, "r.xml");
  EXPECT_EQ(options.json, "r.jsonl");
  EXPECT_TRUE(options.tap);

  // --programs takes the place of the PROGRAM operand: its folder lands in `program` and `graded`
  // tells the two forms apart.
  const BatchOptions graded = options_of({"--programs", "submissions", "-j", "2", "cases"});
  EXPECT_TRUE(graded.graded);
  EXPECT_EQ(graded.program, "submissions");
  EXPECT_EQ(graded.cases, "cases");
  EXPECT_EQ(graded.threads, 2u);
}

TEST(BatchOptions, DefaultsToATimeoutAMemoryLimitAndEveryProcessor) {
  const BatchOptions options = options_of({"p.tac", "cases"});
  EXPECT_EQ(options.limits.wall_time, std::chrono::seconds(10));
  EXPECT_FALSE(options.limits.statements.has_value());
  EXPECT_FALSE(options.limits.output_bytes.has_value());
  // 1 << 30 bytes is 1 GiB.
  EXPECT_EQ(options.limits.memory_bytes, 1u << 30);
  // The default depends on the machine, so only its lower bound can be checked.
  EXPECT_GE(options.threads, 1u);
  // After --, a name that starts with a dash is an operand.
  EXPECT_EQ(options_of({"--", "-odd.tac", "cases"}).program, "-odd.tac");
}

// A command line that must be refused, and the whole text of the refusal.
struct Refusal {
  std::vector<const char*> words;
  std::string text;
};

class BatchUsage : public testing::TestWithParam<Refusal> {};

TEST_P(BatchUsage, IsRefusedWithStatus2) {
  const auto result = parsed(GetParam().words);
  // Options here mean the words were accepted; stopping keeps std::get below from throwing.
  ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(result));
  const auto& answer = std::get<CommandLineAnswer>(result);
  EXPECT_EQ(answer.status, 2);
  EXPECT_EQ(answer.text, GetParam().text);
}

// The whole answer when the number of operands is wrong, and the start of the --help text.
const std::string usage =
    "usage: tacit-test [OPTIONS] PROGRAM CASES-DIR\n"
    "       tacit-test [OPTIONS] --programs DIR CASES-DIR\n";
// A bad option or value gets this one line instead of the usage.
std::string refused(const std::string& complaint) {
  return "tacit-test: " + complaint + " (see tacit-test --help)\n";
}

// With --programs a second operand is already one too many. The word after an option that takes a
// value is its value even if it starts with a dash, so -1 is refused as a number and not as an
// unknown option. An empty value, trailing letters as in 1s or 1k, and inf are refused too.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BatchUsage,
    testing::Values(Refusal{{}, usage}, Refusal{{"p.tac"}, usage},
                    Refusal{{"p.tac", "cases", "more"}, usage},
                    Refusal{{"--programs", "dir", "p.tac", "cases"}, usage},
                    Refusal{{"--fast", "p.tac", "cases"}, refused("unknown option --fast")},
                    Refusal{{"--tap=yes", "p.tac", "cases"}, refused("--tap takes no value")},
                    Refusal{{"p.tac", "cases", "--timeout"}, refused("--timeout takes SECONDS")},
                    Refusal{{"--timeout", "0", "p.tac", "cases"},
                            refused("--timeout takes seconds above 0, not '0'")},
                    Refusal{{"--timeout", "1s", "p.tac", "cases"},
                            refused("--timeout takes seconds above 0, not '1s'")},
                    Refusal{{"--timeout=inf", "p.tac", "cases"},
                            refused("--timeout takes seconds above 0, not 'inf'")},
                    Refusal{{"--max-statements", "-1", "p.tac", "cases"},
                            refused("--max-statements takes a whole number, not '-1'")},
                    Refusal{{"--max-output", "1k", "p.tac", "cases"},
                            refused("--max-output takes a number of bytes, not '1k'")},
                    Refusal{{"--max-memory", "", "p.tac", "cases"},
                            refused("--max-memory takes a number of bytes, not ''")},
                    Refusal{{"-j0", "p.tac", "cases"},
                            refused("-j takes a number of runs above 0, not '0'")},
                    Refusal{{"--shard", "3/2", "p.tac", "cases"},
                            refused("--shard takes K/N, 1 <= K <= N <= 1000000, not '3/2'")}));

TEST(BatchOptions, HelpAndVersionAnswerOnTheirOwn) {
  for (const char* help : {"-h", "--help"}) {
    // The lone operand would be a usage error by itself, so this shows that help is answered
    // before operands are counted.
    const auto result = parsed({help, "ignored"});
    ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(result));
    const auto& answer = std::get<CommandLineAnswer>(result);
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.text.starts_with(usage)) << answer.text;
    EXPECT_NE(answer.text.find("\n  --shard K/N"), std::string::npos) << answer.text;
  }
  const auto version = parsed({"--version"});
  ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(version));
  // TACIT_VERSION must be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(std::get<CommandLineAnswer>(version).text, "tacit-test " TACIT_VERSION "\n");
}

}  // namespace
