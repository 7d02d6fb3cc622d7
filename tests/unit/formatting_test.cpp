#include <gtest/gtest.h>

#include <string>

#include "console/messages.hpp"
#include "lsp/formatting.hpp"
#include "program/loader.hpp"
#include "support/same_program.hpp"

namespace {

bool reads_the_same(const std::string& a, const std::string& b) {
  return same_program(read_functions(a), read_functions(b));
}

struct Case {
  std::string line;  // a body line
  std::string formatted;
};

class Formatting : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { mute_warnings(true); }
  void TearDown() override { mute_warnings(false); }
};

TEST_P(Formatting, NormalisesSpacingAndKeepsTheProgram) {
  const std::string text = "func main\n" + GetParam().line + "\nendfunc\n";
  const std::string result = formatted_text(text);
  EXPECT_EQ(result, "func main\n" + GetParam().formatted + "\nendfunc\n");
  EXPECT_TRUE(reads_the_same(text, result));
  EXPECT_EQ(formatted_text(result), result);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Formatting,
    testing::Values(Case{"  +  d ,a,b", "+ d, a, b"}, Case{"\t= x,  1 2", "= x, 12"},
                    // the last operand keeps further commas; missing and empty operands stay so
                    Case{"+ d, a, b, c", "+ d, a, b,c"}, Case{"+ d,,b", "+ d,, b"},
                    Case{"= ,x", "= , x"}, Case{"+ d,", "+ d,"}, Case{"=", "="},
                    Case{"ret   ", "ret"}, Case{"call f", "call f"},
                    // a tab or a carriage return inside an operand is part of it
                    Case{"+\td, a\tb, c", "+ \td, a\tb, c"}, Case{"= x, 1\r", "= x, 1\r"},
                    // the word form reads one word and ignores the rest
                    Case{".   x   ", ". x"}, Case{". x, y  z ", ". x, y  z"},
                    Case{":=\vL", ":=\vL"}, Case{". x\r", ". x\r"},
                    // what is no statement stays as written: re-indented it could end the body
                    Case{" endfunc", " endfunc"}, Case{"  ", "  "},
                    Case{"  nope  a,b", "  nope  a,b"}, Case{"=x,1", "=x,1"}));

TEST(FormattingHeaders, NormalisesTheHeaderLineOnly) {
  EXPECT_EQ(formatted_text("  func   main  more \n.  x\nendfunc\n"),
            "func main  more\n. x\nendfunc\n");
  // A name on the line after "func" and stray words stay as they are.
  EXPECT_EQ(formatted_text("func\n main\n. x\n\nstray  words  \n"),
            "func\n main\n. x\n\nstray  words  \n");
}

}  // namespace
