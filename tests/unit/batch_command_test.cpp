// tacit-test's whole flow, from the command line's options to its reports, with stand-in
// programs whose runs the test decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>

#include "batch/batch_command.hpp"
#include "support/test_folder.hpp"

namespace {

using Behaviour = std::function<tacit::RunResult(std::string_view text, std::string_view input)>;

// Plays one program: instead of running its text, it hands the text and the input to the behaviour
// and enforces only the output limit itself. Other limits are reached only when the behaviour says
// so in its result.
class StandInRunner : public ProgramRunner {
 public:
  StandInRunner(std::string text, const Behaviour& behaviour)
      : text_(std::move(text)), behaviour_(behaviour) {}
  tacit::RunResult run(std::string_view input, const tacit::Limits& limits) const override {
    tacit::RunResult result = behaviour_(text_, input);
    // Without a limit the size is compared with itself, which is never greater, so the limit is
    // dereferenced only when it is set. With a limit of 64, 64 bytes pass untouched, while 65 are
    // cut to 64 and marked as stopped by Output.
    if (result.output.size() > limits.output_bytes.value_or(result.output.size())) {
      result.output.resize(*limits.output_bytes);
      result.limit = tacit::Limit::Output;
    }
    return result;
  }

 private:
  std::string text_;
  // Refers to the maker's copy, so a runner must not outlive the StandInMaker that made it.
  const Behaviour& behaviour_;
};

// Gives every program text a runner with the same behaviour; a test that needs programs to differ
// tells them apart by the text passed to it.
class StandInMaker : public RunnerMaker {
 public:
  explicit StandInMaker(Behaviour behaviour) : behaviour_(std::move(behaviour)) {}
  std::unique_ptr<const ProgramRunner> make(std::string_view text,
                                            const std::string&) const override {
    // The runner gets its own copy of the text, so it does not depend on how long the viewed bytes
    // live.
    return std::make_unique<StandInRunner>(std::string(text), behaviour_);
  }

 private:
  Behaviour behaviour_;
};

// A run that ended by itself: no limit or message is set here, and callers add those to the result
// where a test needs them.
tacit::RunResult wrote(std::string output, int status = 0) {
  tacit::RunResult result;
  result.output = std::move(output);
  result.status = status;
  return result;
}

// The answers of a program that gets every case of the mixed suite below right.
tacit::RunResult right(std::string_view input) {
  // Only the fault case has this input; its answer needs both the report and status 1 to pass.
  if (input == "fault\n") {
    tacit::RunResult result = wrote("Division by zero.\n", 1);
    result.message = "Division by zero.";
    return result;
  }
  // Everything else is echoed with status 0, so a case whose output equals its input passes.
  return wrote(std::string(input));
}

// The report with each time, the number after `key`, written T.
std::string without_times(const std::string& report, const std::string& key) {
  std::string shown;
  // Start of the text not yet copied to `shown`.
  std::size_t from = 0;
  // Each round copies up to and including the key, writes T, and skips the digits and dots after
  // it. With the key time=" the text time="0.012"/> becomes time="T"/>.
  for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, from)) {
    at += key.size();
    shown.append(report, from, at - from).append("T");
    // When the number ends the report the search gives npos; taking the size instead keeps the
    // final append in range, where it adds nothing.
    from = std::min(report.find_first_not_of("0123456789.", at), report.size());
  }
  return shown.append(report, from);
}

// Sets up a program file, an empty cases folder and options that point at them; a test adds cases,
// adjusts options_ and calls run, then looks at out_, errors_ and the report files.
class BatchCommand : public testing::Test {
 protected:
  BatchCommand() {
    write("p.tac", "program");
    // Makes the cases folder exist without putting a case in it.
    write("cases/.keep", "");
    options_.cases = folder_.path() / "cases";
    options_.program = folder_.path() / "p.tac";
    // Cases may run side by side, so a behaviour that records anything needs its own lock.
    options_.threads = 4;
  }

  void write(const std::string& name, const std::string& bytes) { folder_.write(name, bytes); }
  // An empty `status` writes no .status file, which leaves the expected status at 0.
  void add_case(const std::string& name, const std::string& input, const std::string& output,
                const std::string& status = "") {
    write("cases/" + name + ".in", input);
    write("cases/" + name + ".out", output);
    if (!status.empty()) write("cases/" + name + ".status", status);
  }
  // Cases that each pass for `right`: an echo, a report with its status.
  void add_mixed_suite() {
    add_case("echo", "1\n2\n", "1\n2\n");
    add_case("fault", "fault\n", "Division by zero.\n", "1\n");
    add_case("loop", "loop\n", "loop\n");
  }
  int run(const Behaviour& behaviour) {
    // A test may call run several times; clearing both streams makes each check see the last run
    // alone.
    out_.str("");
    errors_.str("");
    // The temporary maker lives until the call returns, which keeps the behaviour its runners
    // refer to alive for the whole run.
    return run_tacit_test(options_, StandInMaker(behaviour), out_, errors_);
  }
  std::string read(const std::string& name) { return folder_.read(name); }

  TestFolder folder_;
  // Refers into folder_, so it has to be declared after it.
  const std::filesystem::path& root_ = folder_.path();
  BatchOptions options_;
  std::ostringstream out_;
  std::ostringstream errors_;
};

TEST_F(BatchCommand, PassingSuiteWritesOnlyTheSummary) {
  add_mixed_suite();
  EXPECT_EQ(run([](std::string_view, std::string_view input) { return right(input); }), 0);
  EXPECT_EQ(out_.str(), "3 cases: 3 passed, 0 failed\n");
  EXPECT_EQ(errors_.str(), "");
}

// Each way of failing, in one suite: a line per failing case, in the order of the names.
TEST_F(BatchCommand, WritesALinePerFailingCaseWithItsFirstDifference) {
  add_mixed_suite();
  add_case("wrong", "7\n8\n9\n", "7\n8\n9\n");
  // An output without an input still names a case, which is then malformed rather than skipped.
  write("cases/orphan.out", "1\n");
  add_case("odd", "", "", "zero\n");
  options_.limits.wall_time = std::chrono::milliseconds(1500);
  // echo falls through to `right` and is the one case that passes.
  const int status = run([](std::string_view, std::string_view input) {
    if (input == "7\n8\n9\n") return wrote("7\n6\n9\n");
    // Wrong in both status and output, so the single FAIL line has to join the two reasons.
    if (input == "fault\n") return wrote("", 0);
    if (input == "loop\n") {
      // The output is cut short and the status is 124, yet the report gives only the timeout: a
      // limit takes the place of the comparison and its diff.
      tacit::RunResult result = wrote("lo", 124);
      result.limit = tacit::Limit::WallTime;
      result.message = "Time limit reached.";
      return result;
    }
    return right(input);
  });
  EXPECT_EQ(status, 1);
  // The 1500 ms limit is shown as 1.5 s. Malformed cases stand among the others in name order and
  // count as failed: fault, loop, odd, orphan and wrong make 5 of 6.
  EXPECT_EQ(out_.str(),
            "FAIL fault: exit status 0, expected 1; output differs at line 1\n"
            "  --- fault.out\n"
            "  +++ output\n"
            "  @@ -1 +0,0 @@\n"
            "  -Division by zero.\n"
            "FAIL loop: timed out after 1.5 s\n"
            "FAIL odd: malformed case: odd.status is not an exit status (0 to 255): \"zero\"\n"
            "FAIL orphan: malformed case: orphan.in is missing\n"
            "FAIL wrong: output differs at line 2\n"
            "  --- wrong.out\n"
            "  +++ output\n"
            "  @@ -1,3 +1,3 @@\n"
            "   7\n"
            "  -8\n"
            "  +6\n"
            "   9\n"
            "6 cases: 1 passed, 5 failed\n");
}

TEST_F(BatchCommand, NamesEachLimitThatEndedARun) {
  add_case("limited", "x\n", "x\n");
  options_.limits.statements = 1000;
  options_.limits.output_bytes = 64;
  options_.limits.memory_bytes = 4096;
  for (const auto& [limit, detail] : std::vector<std::pair<tacit::Limit, std::string>>{
           {tacit::Limit::Statements, "stopped after 1000 statements"},
           {tacit::Limit::Output, "stopped at 64 bytes of output"},
           {tacit::Limit::Memory, "stopped at 4096 bytes of memory"}}) {
    // Even a run whose output and status are those expected fails when a limit ended it.
    EXPECT_EQ(run([limit = limit](std::string_view, std::string_view input) {
                tacit::RunResult result = wrote(std::string(input));
                result.limit = limit;
                return result;
              }),
              1);
    EXPECT_EQ(out_.str(), "FAIL limited: " + detail + "\n1 case: 0 passed, 1 failed\n");
  }
}

// Unless --max-output is given, a run may write 16 MiB, or twice what its case expects.
TEST_F(BatchCommand, CapsTheOutputOfEachCaseByWhatItExpects) {
  // 9 MiB, which fits under the default cap of 16 MiB.
  const std::string large(9 << 20, '7');
  add_case("large", "large", large);
  add_case("runaway", "runaway", "");
  const auto write = [&](std::string_view, std::string_view input) {
    // The runaway case expects nothing, so its cap stays at 16 MiB, or 16777216 bytes; one byte
    // more is enough to be stopped.
    return wrote(input == "large" ? large : std::string((16 << 20) + 1, 'x'));
  };
  EXPECT_EQ(run(write), 1);
  EXPECT_EQ(out_.str(),
            "FAIL runaway: stopped at 16777216 bytes of output\n"
            "2 cases: 1 passed, 1 failed\n");
  // A given limit replaces the computed cap. At 1 MiB even the large case fails, although what it
  // writes is what it expects.
  options_.limits.output_bytes = 1 << 20;
  EXPECT_EQ(run(write), 1);
  EXPECT_EQ(out_.str(),
            "FAIL large: stopped at 1048576 bytes of output\n"
            "FAIL runaway: stopped at 1048576 bytes of output\n"
            "2 cases: 0 passed, 2 failed\n");
}

TEST_F(BatchCommand, AProgramThatCannotBeRunIsOneFailedLine) {
  add_mixed_suite();
  // The literal is split because E is a hex digit and would otherwise be read as part of \x7f. The
  // length is given because the text holds NULs: one byte, then ELF, then two NULs make 6, and the
  // first NUL is byte 5 counting from 1.
  write("binary.tac", std::string("\x7f"
                                  "ELF\0\0",
                                  6));
  std::filesystem::create_directories(root_ / "folder.tac");
  const std::vector<std::pair<std::string, std::string>> programs = {
      {"missing.tac", "cannot be read: No such file or directory"},
      {"folder.tac", "cannot be read: Is a directory"},
      {"binary.tac", "is not text: a NUL byte at byte 5"},
  };
  for (const auto& [name, problem] : programs) {
    options_.program = root_ / name;
    // Shows that the program is refused before any case starts, not after a first failed run.
    bool ran = false;
    EXPECT_EQ(run([&](std::string_view, std::string_view input) {
                ran = true;
                return right(input);
              }),
              1);
    EXPECT_FALSE(ran);
    // There is one line for the program instead of one per case, but all 3 cases still count as
    // failed.
    EXPECT_EQ(out_.str(), "FAIL " + options_.program.string() + ": " + problem +
                              "\n3 cases: 0 passed, 3 failed\n");
  }
}

TEST_F(BatchCommand, RefusesCasesItCannotFindWithStatus2) {
  // The return type is spelled out because nothing can be deduced from `return {}`.
  const auto never = [](std::string_view, std::string_view) -> tacit::RunResult {
    ADD_FAILURE() << "nothing should run";
    return {};
  };
  // The folder now holds only README and .keep, neither of which names a case.
  write("cases/README", "not a case\n");
  EXPECT_EQ(run(never), 2);
  EXPECT_EQ(errors_.str(), "tacit-test: no cases in " + options_.cases.string() +
                               " (a case is NAME.in with its NAME.out)\n");
  options_.cases = root_ / "nowhere";
  EXPECT_EQ(run(never), 2);
  EXPECT_EQ(errors_.str(),
            "tacit-test: cannot read " + options_.cases.string() + ": No such file or directory\n");
  // p.tac exists but is a file, which gives a different message from a missing folder.
  options_.cases = root_ / "p.tac";
  EXPECT_EQ(run(never), 2);
  EXPECT_EQ(errors_.str(),
            "tacit-test: cannot read " + options_.cases.string() + ": Not a directory\n");
  // The cases are valid again, so the report path is the only thing left to refuse. It must be
  // found unwritable before the first run, or `never` would fail the test.
  add_mixed_suite();
  options_.cases = root_ / "cases";
  options_.junit = root_ / "nowhere" / "report.xml";
  EXPECT_EQ(run(never), 2);
  EXPECT_EQ(errors_.str(), "tacit-test: cannot write " + options_.junit->string() +
                               ": No such file or directory\n");
  // Covers the last refusal only, since run clears the stream each time.
  EXPECT_EQ(out_.str(), "");
}

TEST_F(BatchCommand, AShardRunsItsSliceOfTheSortedCases) {
  // Added out of order so that slicing has to follow the sorted names. Each input is its case's
  // name, which lets `record` tell which cases ran.
  for (const char* name : {"e", "a", "d", "b", "c"}) add_case(name, name, "");
  std::vector<std::string> seen;
  // Runs on several threads append to `seen` at the same time.
  std::mutex seen_mutex;
  const auto record = [&](std::string_view, std::string_view input) {
    const std::lock_guard lock(seen_mutex);
    seen.emplace_back(input);
    return wrote("");
  };
  // With 5 cases, slice K/N goes from 5(K-1)/N up to 5K/N, both rounded down. So 1/2 is positions
  // 0 to 2 (a, b), 2/2 is 2 to 5 (c, d, e), and 6/6 is 4 to 5 (e).
  const std::vector<std::pair<std::string, std::vector<std::string>>> slices = {
      {"1/2", {"a", "b"}}, {"2/2", {"c", "d", "e"}}, {"3/3", {"d", "e"}}, {"6/6", {"e"}}};
  for (const auto& [shard, names] : slices) {
    seen.clear();
    options_.shard = Shard::parse(shard);
    EXPECT_EQ(run(record), 0);
    // Threads finish in no fixed order, so only the set of cases can be compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, names) << shard;
  }
  // More slices than cases: an empty one passes.
  options_.shard = Shard::parse("1/6");
  seen.clear();
  EXPECT_EQ(run(record), 0);
  EXPECT_TRUE(seen.empty());
  // The count before the shard is what ran, and the 5 after it is the whole suite.
  EXPECT_EQ(out_.str(), "0 cases (shard 1/6 of 5): 0 passed, 0 failed\n");
}

TEST_F(BatchCommand, GradesEveryProgramOfAFolder) {
  add_mixed_suite();
  // Its status is no number, so no program can pass this case; the best score is 3 of 4.
  add_case("broken", "", "", "x");
  options_.graded = true;
  options_.program = root_ / "programs";
  write("programs/alice.tac", "right");
  write("programs/bob.tac", "half");
  write("programs/carol.tac", std::string("\0", 1));
  // A folder stands for a program through its program.tac and is listed under that path.
  write("programs/example/program.tac", "right");
  // A folder without program.tac still gets a row with score 0, so a missing submission shows up.
  write("programs/late/README", "a submission without its program");
  // Neither this file nor the hidden folder may appear as a program.
  write("programs/notes.txt", "nor here");
  write("programs/.hidden/program.tac", "right");
  const Behaviour behaviour = [](std::string_view text, std::string_view input) {
    // Right only for the echo case, hence 1 of 4 for this program.
    if (text == "half" && input != "1\n2\n") return wrote("?\n");
    return right(input);
  };
  EXPECT_EQ(run(behaviour), 1);
  // The malformed case is reported once below the table, not once per program, and bob's own
  // failures show only in his score. The reason a program cannot be run follows its row.
  EXPECT_EQ(out_.str(),
            "program              passed  score\n"
            "alice.tac               3/4    75%\n"
            "bob.tac                 1/4    25%\n"
            "carol.tac               0/4     0%  is not text: a NUL byte at byte 1\n"
            "example/program.tac     3/4    75%\n"
            "late/program.tac        0/4     0%  cannot be read: No such file or directory\n"
            "FAIL broken: malformed case: broken.status is not an exit status (0 to 255): \"x\"\n"
            "5 programs, 4 cases each: 0 passed every case, 5 did not\n");

  // Under --shard the programs are sliced, and every one runs the whole suite.
  std::filesystem::remove(root_ / "cases" / "broken.status");
  // Half of 5 programs, rounded down, leaves alice and bob. With its status file gone, broken is a
  // valid case that expects no output, so the echo now passes 4 of 4. The first column narrows to
  // the longest name still shown.
  options_.shard = Shard::parse("1/2");
  EXPECT_EQ(run(behaviour), 1);
  EXPECT_EQ(out_.str(),
            "program    passed  score\n"
            "alice.tac     4/4   100%\n"
            "bob.tac       1/4    25%\n"
            "2 programs (shard 1/2 of 5), 4 cases each: 1 passed every case, 1 did not\n");

  // As TAP, a point per program and case, and the table as comments after them.
  options_.tap = true;
  EXPECT_EQ(run(behaviour), 1);
  // Numbering runs on across programs: 2 programs with 4 cases make 8 points, and bob's start at
  // 5. A failing point is followed by its detail and diff as comments.
  EXPECT_EQ(out_.str(),
            "TAP version 13\n"
            "1..8\n"
            "ok 1 - alice.tac: broken\n"
            "ok 2 - alice.tac: echo\n"
            "ok 3 - alice.tac: fault\n"
            "ok 4 - alice.tac: loop\n"
            "not ok 5 - bob.tac: broken\n"
            "# broken: output differs at line 1\n"
            "#   --- broken.out\n"
            "#   +++ output\n"
            "#   @@ -0,0 +1 @@\n"
            "#   +?\n"
            "ok 6 - bob.tac: echo\n"
            "not ok 7 - bob.tac: fault\n"
            "# fault: exit status 0, expected 1; output differs at line 1\n"
            "#   --- fault.out\n"
            "#   +++ output\n"
            "#   @@ -1 +1 @@\n"
            "#   -Division by zero.\n"
            "#   +?\n"
            "not ok 8 - bob.tac: loop\n"
            "# loop: output differs at line 1\n"
            "#   --- loop.out\n"
            "#   +++ output\n"
            "#   @@ -1 +1 @@\n"
            "#   -loop\n"
            "#   +?\n"
            "# program    passed  score\n"
            "# alice.tac     4/4   100%\n"
            "# bob.tac       1/4    25%\n"
            "# 2 programs (shard 1/2 of 5), 4 cases each: 1 passed every case, 1 did not\n");
}

// The same outcomes, as the machine-readable reports write them (times taken out).
TEST_F(BatchCommand, WritesTapJunitAndJsonLines) {
  // In TAP a # starts a directive, so the name must come out as a\#1 there, while the XML and JSON
  // reports keep it plain.
  add_case("a#1", "1\n", "1\n");
  // Expects status 3 but gets 1 with the right output, so the failure has a detail and no diff.
  add_case("b", "2\n", "2\n", "3");
  // The empty input is echoed as nothing, so the expected line is missing. Its characters have to
  // be escaped in XML but not in JSON.
  add_case("c", "", "<&>\n");
  // Without d.out the case never runs. JUnit counts it as an error, not a failure, which gives 2
  // failures and 1 error for 3 failed cases.
  write("cases/d.in", "");
  options_.tap = true;
  options_.junit = root_ / "report.xml";
  options_.json = root_ / "report.jsonl";
  EXPECT_EQ(run([](std::string_view, std::string_view input) {
              tacit::RunResult result = wrote(std::string(input), input == "2\n" ? 1 : 0);
              // The quotes check the escaping of messages in the JSON lines.
              if (input == "2\n") result.message = "Label \"x\" not found.";
              // Fixed counts that must reach the JSON lines unchanged; case d, which did not run,
              // shows zeros instead.
              result.statements = 9;
              result.calls = 2;
              result.deepest = 3;
              return result;
            }),
            1);
  EXPECT_EQ(out_.str(),
            "TAP version 13\n"
            "1..4\n"
            "ok 1 - a\\#1\n"
            "not ok 2 - b\n"
            "# b: exit status 1, expected 3\n"
            "not ok 3 - c\n"
            "# c: output differs at line 1\n"
            "#   --- c.out\n"
            "#   +++ output\n"
            "#   @@ -1 +0,0 @@\n"
            "#   -<&>\n"
            "not ok 4 - d\n"
            "# d: malformed case: d.out is missing\n"
            "# 4 cases: 1 passed, 3 failed\n");

  const std::string program = options_.program.string();
  // Times differ from run to run, so they are replaced before the text is compared whole.
  const std::string junit = without_times(read("report.xml"), "time=\"");
  EXPECT_EQ(
      junit,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<testsuites name=\"tacit-test\" tests=\"4\" failures=\"2\" errors=\"1\" time=\"T\">\n"
      "  <testsuite name=\"" +
          program +
          "\" tests=\"4\" failures=\"2\" errors=\"1\" time=\"T\">\n"
          "    <testcase name=\"a#1\" classname=\"" +
          program +
          "\" time=\"T\"/>\n"
          "    <testcase name=\"b\" classname=\"" +
          program +
          "\" time=\"T\">\n"
          "      <failure type=\"wrong-status\" message=\"exit status 1, expected 3\"></failure>\n"
          "    </testcase>\n"
          "    <testcase name=\"c\" classname=\"" +
          program +
          "\" time=\"T\">\n"
          "      <failure type=\"wrong-output\" message=\"output differs at line 1\">--- c.out\n"
          "+++ output\n"
          "@@ -1 +0,0 @@\n"
          "-&lt;&amp;&gt;\n"
          "</failure>\n"
          "    </testcase>\n"
          "    <testcase name=\"d\" classname=\"" +
          program +
          "\" time=\"T\">\n"
          "      <error type=\"malformed-case\" message=\"malformed case: d.out is "
          "missing\"></error>\n"
          "    </testcase>\n"
          "  </testsuite>\n"
          "</testsuites>\n");

  const std::string json = without_times(read("report.jsonl"), "\"seconds\":");
  const std::string head = "{\"program\":\"" + program + "\",\"case\":";
  // One object per line in case order. A run without a limit or message has null there, and a case
  // without a diff has an empty list.
  EXPECT_EQ(json, head +
                      "\"a#1\",\"verdict\":\"passed\",\"passed\":true,\"detail\":\"\",\"diff\":[],"
                      "\"status\":0,\"expected_status\":0,\"limit\":null,\"message\":null,"
                      "\"statements\":9,\"calls\":2,\"deepest\":3,\"seconds\":T}\n" +
                      head +
                      "\"b\",\"verdict\":\"wrong-status\",\"passed\":false,"
                      "\"detail\":\"exit status 1, expected 3\",\"diff\":[],\"status\":1,"
                      "\"expected_status\":3,\"limit\":null,"
                      "\"message\":\"Label \\\"x\\\" not found.\",\"statements\":9,\"calls\":2,"
                      "\"deepest\":3,\"seconds\":T}\n" +
                      head +
                      "\"c\",\"verdict\":\"wrong-output\",\"passed\":false,"
                      "\"detail\":\"output differs at line 1\",\"diff\":[\"--- c.out\","
                      "\"+++ output\",\"@@ -1 +0,0 @@\",\"-<&>\"],\"status\":0,"
                      "\"expected_status\":0,\"limit\":null,\"message\":null,\"statements\":9,"
                      "\"calls\":2,\"deepest\":3,\"seconds\":T}\n" +
                      head +
                      "\"d\",\"verdict\":\"malformed-case\",\"passed\":false,"
                      "\"detail\":\"malformed case: d.out is missing\",\"diff\":[],\"status\":0,"
                      "\"expected_status\":0,\"limit\":null,\"message\":null,\"statements\":0,"
                      "\"calls\":0,\"deepest\":0,\"seconds\":T}\n");
}

}  // namespace
