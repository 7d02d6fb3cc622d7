/*
 * Checks how a folder of files turns into a list of case names, and how one named case is loaded
 * from it. The fixture gives each test a fresh temporary folder; the tests write files there and
 * pass its path to find_case_names or load_case. A case that cannot be loaded is reported through
 * its `malformed` text, so the tests compare that text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/case_suite.hpp"
#include "support/test_folder.hpp"

namespace {

class CaseFolder : public testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) { folder_.write(name, bytes); }
  TestFolder folder_;
  // Bound to a path inside folder_, so it must stay declared after folder_, since members are
  // initialised in declaration order.
  const std::filesystem::path& path_ = folder_.path();
};

TEST_F(CaseFolder, NamesEveryCaseOnceInByteOrder) {
  // a has three files but is named once, and B sorts before a because capitals come first in byte
  // order. README, x.input and the nameless .in give no case.
  for (const char* file : {"b.in", "b.out", "B.in", "B.out", "a.in", "a.out", "a.status",
                           "only.out", "lone.status", "README", "x.input", ".in"}) {
    write(file, "");
  }
  // A folder counts by its name too, so sub is listed.
  std::filesystem::create_directories(path_ / "sub.in");
  EXPECT_EQ(find_case_names(path_),
            (std::vector<std::string>{"B", "a", "b", "lone", "only", "sub"}));
}

TEST_F(CaseFolder, ReadsInputOutputAndStatus) {
  write("plain.in", "12\n");
  write("plain.out", "479001600\n");
  write("failing.in", "");
  write("failing.out", "Division by zero.\n");
  // The space before the number and the CR LF after it must not make the status malformed.
  write("failing.status", " 1\r\n");
  const TestCase plain = load_case(path_, "plain");
  EXPECT_FALSE(plain.malformed.has_value());
  EXPECT_EQ(plain.input, "12\n");
  EXPECT_EQ(plain.expected_output, "479001600\n");
  EXPECT_EQ(plain.expected_status, 0);
  const TestCase failing = load_case(path_, "failing");
  EXPECT_FALSE(failing.malformed.has_value()) << *failing.malformed;
  EXPECT_EQ(failing.expected_status, 1);
}

TEST_F(CaseFolder, SaysWhatMakesACaseMalformed) {
  const std::vector<std::pair<std::vector<std::pair<std::string, std::string>>, std::string>>
      cases = {
          {{{"c.in", ""}}, "c.out is missing"},
          {{{"c.out", ""}}, "c.in is missing"},
          {{{"c.in", ""}, {"c.out", ""}, {"c.status", "one"}},
           "c.status is not an exit status (0 to 255): \"one\""},
          {{{"c.in", ""}, {"c.out", ""}, {"c.status", "256\n"}},
           "c.status is not an exit status (0 to 255): \"256\""},
          {{{"c.in", ""}, {"c.out", ""}, {"c.status", "-1"}},
           "c.status is not an exit status (0 to 255): \"-1\""},
          {{{"c.in", ""}, {"c.out", ""}, {"c.status", ""}},
           "c.status is not an exit status (0 to 255): \"\""},
          {{{"c.in", ""}, {"c.out", ""}, {"c.status", "1 2"}},
           "c.status is not an exit status (0 to 255): \"1 2\""},
      };
  for (const auto& [files, problem] : cases) {
    // All rows use the case name c, so files left by the row before would hide a missing one.
    // Removing a file that is not there is no error.
    for (const char* old : {"c.in", "c.out", "c.status"}) std::filesystem::remove(path_ / old);
    for (const auto& [name, bytes] : files) write(name, bytes);
    const TestCase loaded = load_case(path_, "c");
    EXPECT_EQ(loaded.malformed.value_or("(none)"), problem);
  }
  // The file must go before a folder can take its name. The last row's bad c.status is still
  // there, so this also shows that c.out is reported first.
  std::filesystem::remove(path_ / "c.out");
  std::filesystem::create_directories(path_ / "c.out");
  EXPECT_EQ(load_case(path_, "c").malformed.value_or("(none)"),
            "c.out cannot be read: Is a directory");
}

}  // namespace
