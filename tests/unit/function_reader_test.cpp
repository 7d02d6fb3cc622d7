#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program/function_reader.hpp"
#include "program/loader.hpp"

namespace {

// Each function as "name:count of statements".
std::vector<std::string> outline(const std::vector<Function>& functions) {
  std::vector<std::string> result;
  for (const Function& f : functions) {
    result.push_back(f.name + ":" + std::to_string(f.statements.size()));
  }
  return result;
}

struct Program {
  std::string text;
  std::vector<std::string> functions;
};

class Loading : public testing::TestWithParam<Program> {};

TEST_P(Loading, ReadsTheBlocksInFileOrder) {
  testing::internal::CaptureStdout();
  std::vector<Function> functions = read_functions(GetParam().text);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(outline(functions), GetParam().functions);
}

using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Programs, Loading,
    testing::Values(Program{"", Names{}}, Program{" \n\t\n", Names{}},
                    Program{"func main\n. x\nendfunc\n", Names{"main:1"}},
                    // the end line may lack its line feed
                    Program{"func main\n. x\nendfunc", Names{"main:1"}},
                    // a body running on to the end of the file is dropped, and loading ends
                    Program{"func a\nendfunc\nfunc main\n. x\n", Names{"a:0"}},
                    Program{"func main\n. x", Names{}},
                    // a header cut short
                    Program{"func", Names{}}, Program{"func main", Names{}},
                    // the name may stand on a later line; the rest of its line is discarded
                    Program{"func\n\n  main extra words\n. x\nendfunc\n", Names{"main:1"}},
                    // an empty line ends the body; what follows is read word by word
                    Program{"func main\n. x\n\n.> x\nendfunc\nfunc f\nendfunc\n",
                            Names{"main:1", ":0", ":0", ":0", "f:0"}},
                    Program{"func main\n\n", Names{"main:0"}},
                    // stray words, a capitalised header among them
                    Program{"Func main\nendfunc\n", Names{":0", ":0", ":0"}},
                    // an end line with blanks is a statement; the next header too
                    Program{"func a\nendfunc \nfunc b\nendfunc\n", Names{"a:2"}},
                    // with carriage returns no line is empty and no end line matches
                    Program{"func main\r\n. x\r\nendfunc\r\n\r\nfunc f\r\nendfunc\r\n", Names{}},
                    // a line of blanks does not end the body
                    Program{"func main\n \t\n. x\nendfunc\n", Names{"main:2"}},
                    // functions sharing a name are all kept
                    Program{"func f\nendfunc\nfunc f\n. x\nendfunc\n", Names{"f:0", "f:1"}},
                    // any bytes may form a name
                    Program{std::string("func m\0\xff\n. x\nendfunc\n", 21),
                            Names{std::string("m\0\xff:1", 5)}}));

TEST(Loading, WarnsAsEachLineIsRead) {
  testing::internal::CaptureStdout();
  read_functions("func main\nfoo\n. x\nendfunc \nendfunc\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unrecognized mnemonic: foo\nUnrecognized mnemonic: endfunc\n");
}

TEST(Loading, RecordsLineNumbers) {
  std::vector<Function> functions =
      read_functions("\nfunc\nmain\n. x\n\n\nfunc f\n.> y\nendfunc\n");
  ASSERT_EQ(functions.size(), 2u);
  EXPECT_EQ(functions[0].line, 2u);
  EXPECT_EQ(functions[0].statements[0].line, 4u);
  EXPECT_EQ(functions[1].line, 7u);
  EXPECT_EQ(functions[1].statements[0].line, 8u);
}

TEST(FunctionStream, TellsTheOutcomeThroughTheStreamState) {
  std::istringstream in("func main\n.> x\nendfunc\nstray\nfunc tail\n. y\n");
  Function f;
  in >> f;
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(f.name, "main");
  ASSERT_EQ(f.statements.size(), 1u);
  EXPECT_EQ(f.statements[0].operand1, "x");
  in >> f;
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(f.name, "");
  EXPECT_TRUE(f.statements.empty());
  in >> f;
  EXPECT_TRUE(in.fail());
}

}  // namespace
