#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tacit/tacit.hpp"

// Every end-to-end case that runs tacit on a program file, through Program::run: the same
// output and status, and the report's line as the message.
namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Case {
  std::string name;  // GROUP/CASE
  fs::path dir;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The cases of tacit itself: those that start it their own way (`run`), name a debugger's
// options or no program (`args`), or need a limit of address space are its binary's.
std::vector<Case> tacit_cases() {
  std::vector<Case> cases;
  for (const auto& group : fs::directory_iterator(TACIT_E2E_CASES)) {
    if (group.path().filename() == "debug") continue;
    for (const auto& dir : fs::directory_iterator(group.path())) {
      const fs::path& d = dir.path();
      if (fs::exists(d / "run") || fs::exists(d / "memory_limit")) continue;
      if (auto args = read_file(d / "args"); args && args->empty()) continue;
      cases.push_back({group.path().filename().string() + "/" + d.filename().string(), d});
    }
  }
  std::sort(cases.begin(), cases.end(),
            [](const Case& a, const Case& b) { return a.name < b.name; });
  return cases;
}

class RunsAsTacit : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const fs::path& dir = GetParam().dir;
    if (fs::exists(dir / "generate")) {
      generated_ = fs::temp_directory_path() / ("library-case-" + std::to_string(::getpid()));
      fs::create_directories(generated_);
      const std::string command =
          "bash '" + (dir / "generate").string() + "' '" + generated_.string() + "'";
      ASSERT_EQ(std::system(command.c_str()), 0);
    }
  }
  void TearDown() override {
    if (!generated_.empty()) fs::remove_all(generated_);
  }

  // The generated file of that name, or the case's own.
  fs::path file(const std::string& name) const {
    if (!generated_.empty() && fs::exists(generated_ / name)) return generated_ / name;
    return GetParam().dir / name;
  }
  // The program as tacit is given it: the first argument, where the case names them.
  fs::path program() const {
    if (auto args = read_file(GetParam().dir / "args")) {
      std::string first = args->substr(0, args->find('\n'));
      if (first != "PROGRAM") return first;
    }
    return file("program.tac");
  }

  fs::path generated_;
};

TEST_P(RunsAsTacit, GivesItsOutputStatusAndReport) {
  const fs::path dir = GetParam().dir;
  // A report names the program as tacit was given it: from the case's folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const tacit::Program loaded = tacit::Program::from_file(program());
  fs::current_path(before);
  const tacit::RunResult result = loaded.run(read_file(file("input")).value_or(""));

  const std::string expected = read_file(file("expected")).value_or("");
  EXPECT_EQ(result.output, expected);
  const std::string status = read_file(dir / "status").value_or("0");
  EXPECT_EQ(result.status, std::stoi(status));
  if (auto errors = read_file(dir / "expected_stderr")) {
    EXPECT_EQ(result.errors, *errors);
  }
  EXPECT_FALSE(result.limit.has_value());
  if (result.status == 0) {
    EXPECT_FALSE(result.message.has_value());
  } else {
    // The report is the last line written.
    ASSERT_TRUE(result.message.has_value());
    const std::string last = expected.substr(expected.rfind('\n', expected.size() - 2) + 1);
    EXPECT_EQ(*result.message + "\n", last);
  }
  // The same input from a stream.
  std::ifstream input(file("input"), std::ios::binary);
  if (input) {
    EXPECT_EQ(loaded.run(input).output, result.output);
  }
}

// Fused code counts a step by the statements it runs; under a statement limit the code is
// translated statement by statement. Both count every statement of every case alike,
// faults met halfway through a fused pair among them.
TEST_P(RunsAsTacit, CountsAlikeFusedAndStatementByStatement) {
  const fs::path before = fs::current_path();
  fs::current_path(GetParam().dir);
  const tacit::Program loaded = tacit::Program::from_file(program());
  fs::current_path(before);
  const std::string input = read_file(file("input")).value_or("");
  const tacit::RunResult fused = loaded.run(input);
  const tacit::RunResult each =
      loaded.run(input, {.statements = std::numeric_limits<std::uint64_t>::max()});
  EXPECT_EQ(each.output, fused.output);
  EXPECT_EQ(each.status, fused.status);
  EXPECT_EQ(each.statements, fused.statements);
  EXPECT_EQ(each.calls, fused.calls);
  EXPECT_EQ(each.deepest, fused.deepest);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunsAsTacit, testing::ValuesIn(tacit_cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

namespace {

struct FaultInAStep {
  const char* program;
  std::uint64_t statements;  // the faulting one included
  const char* message;
};

// Where translation fuses two statements or a run of params with its call into one step,
// a fault stops the count at the statement that met it, as statement by statement.
TEST(Counts, StopAtTheStatementOfAFaultWithinAFusedStep) {
  const FaultInAStep cases[] = {
      {"func main\n. c\n< c, x, 1\n?:= done, c\n: done\nendfunc\n", 2,
       "Resolution of argument x failed."},
      {"func main\n. c\n< c, 0, 1\n?:= nowhere, c\nendfunc\n", 3, "Label nowhere not found."},
      {"func main\n. a\nparam a\nparam a\ncall nothing\nendfunc\n", 4,
       "Attempt to call an undefined function nothing"},
      {"func main\n. a\nparam a\nparam b\ncall f\nendfunc\nfunc f\nendfunc\n", 4,
       "Resolution of argument b failed."},
  };
  for (const FaultInAStep& c : cases) {
    const tacit::Program program = tacit::Program::from_text(c.program);
    for (const tacit::Limits& limits : {tacit::Limits{}, tacit::Limits{.statements = 100}}) {
      const tacit::RunResult result = program.run("", limits);
      EXPECT_EQ(result.message, c.message) << c.program;
      EXPECT_EQ(result.statements, c.statements) << c.program;
    }
  }
}

}  // namespace

namespace {

TEST(Counts, AreNoneWhereMainIsMissing) {
  const tacit::RunResult result = tacit::Program::from_text("func f\n. x\nendfunc\n").run();
  EXPECT_EQ(result.message, "Attempt to call an undefined function main");
  EXPECT_EQ(result.statements, 0U);
  EXPECT_EQ(result.calls, 0U);
  EXPECT_EQ(result.deepest, 0U);
}

}  // namespace
