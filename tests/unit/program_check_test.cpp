#include <gtest/gtest.h>

#include <string>

#include "debug/program_check.hpp"

namespace {

struct Case {
  std::string program;
  std::string report;  // after "p:", one finding a line
};

std::string check(const std::string& program) {
  testing::internal::CaptureStdout();
  int status = check_program_text("p", program);
  std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, report.empty() ? 0 : 1);
  return report;
}

class Check : public testing::TestWithParam<Case> {};

TEST_P(Check, ReportsWhatARunWouldTripOn) { EXPECT_EQ(check(GetParam().program), GetParam().report); }

INSTANTIATE_TEST_SUITE_P(
    Programs, Check,
    testing::Values(
        // what a sound program may do: leave out a return's value and a call's result,
        // jump back and forth, use parameters and immediates with leading zeros
        Case{"func main\n. x\n: top\n?:= end, x\nparam 007\ncall f\n:= top\n: end\nret\n"
             "endfunc\nfunc f\n= $0, $1\nret $0\nendfunc\n",
             ""},
        // operand counts as the line spells them, whatever the reader keeps of them
        Case{"func main\n. x y\nret x y\ncall main, x, y\n= x\n.[] v\nendfunc\n",
             "p:2: warning: wrong number of operands for '.': 2 given, 1 expected\n"
             "p:3: warning: wrong number of operands for 'ret': 2 given, 0 or 1 expected\n"
             "p:4: warning: wrong number of operands for 'call': 3 given, 1 or 2 expected\n"
             "p:5: warning: wrong number of operands for '=': 1 given, 2 expected\n"
             "p:6: warning: wrong number of operands for '.[]': 1 given, 2 expected\n"},
        // an operand left empty between commas is a value that never resolves
        Case{"func main\n. d\n+ d, , 1\nendfunc\n",
             "p:3: warning: value '' is neither a number, nor a parameter $k, nor a scalar "
             "declared in function main\n"},
        // only $k without leading zeros is a parameter; a vector is no value
        Case{"func main\n. d\n.[] v, 2\n+ d, $01, v\nendfunc\n",
             "p:4: warning: value '$01' is neither a number, nor a parameter $k, nor a scalar "
             "declared in function main\n"
             "p:4: warning: value 'v' is neither a number, nor a parameter $k, nor a scalar "
             "declared in function main\n"},
        // declarations belong to their function
        Case{"func main\n. x\ncall f\nendfunc\nfunc f\n.> x\nendfunc\n",
             "p:6: warning: scalar 'x' is never declared in function f\n"},
        // a conditional jump's label is looked for when it jumps, and may be missing
        Case{"func main\n. c\n?:= gone, c\nendfunc\n",
             "p:3: warning: jump to label 'gone', which function main lacks\n"},
        // an empty line may end a body when a block or nothing follows
        Case{"func main\n. x\n\nfunc f\nret\n\n", ""},
        // stray words, reported a line at a time
        Case{"a b\nfunc main\nendfunc\nc\n",
             "p:1: warning: words outside any function block: a b\n"
             "p:4: warning: words outside any function block: c\n"},
        // an end line with a blank after it ends nothing: the next header is a statement
        Case{"func main\nendfunc \nfunc f\nendfunc\n",
             "p:2: warning: unknown mnemonic 'endfunc'\n"
             "p:3: warning: unknown mnemonic 'func'\n"},
        // every line of a file with carriage returns, and the one block never ends
        Case{"func main\r\n. x\r\nendfunc\r\n",
             "p:1: warning: the line ends in a carriage return\n"
             "p:1: warning: function main has no end line (endfunc or an empty line), so it is "
             "left out\n"
             "p:2: warning: the line ends in a carriage return\n"
             "p:3: warning: the line ends in a carriage return\n"},
        // the header of a third function of a name points at the first
        Case{"func f\nendfunc\nfunc main\nendfunc\nfunc f\nendfunc\nfunc f\nendfunc\n",
             "p:5: warning: a second function named f; calls run the first, at line 1\n"
             "p:7: warning: a second function named f; calls run the first, at line 1\n"}));

}  // namespace
