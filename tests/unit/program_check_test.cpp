#include <gtest/gtest.h>

#include <string>

#include "debug/program_check.hpp"

namespace {

// One line a diagnostic or note: "LINE:COLUMN: error|warning|note: TEXT [-Wkind]".
std::string summary(const std::vector<Diagnostic>& diagnostics) {
  std::string out;
  auto place = [&](const SourceRange& where) {
    out += std::to_string(where.line) + ":" + std::to_string(where.column) + ": ";
  };
  for (const Diagnostic& diagnostic : diagnostics) {
    place(diagnostic.where);
    out += diagnostic.severity == Severity::Error ? "error: " : "warning: ";
    out += diagnostic.text;
    if (!diagnostic.hint.empty()) out += "; " + diagnostic.hint;
    out += " [-W" + std::string(check_kind_name(diagnostic.kind)) + "]\n";
    for (const DiagnosticNote& note : diagnostic.notes) {
      place(note.where);
      out += "note: " + note.text + "\n";
    }
  }
  return out;
}

struct Case {
  std::string program;
  std::string report;
};

class Check : public testing::TestWithParam<Case> {};

TEST_P(Check, FindsWhatARunWouldTripOn) {
  EXPECT_EQ(summary(check_program_text(GetParam().program)), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, Check,
    testing::Values(
        // what a sound program may do: leave out a return's value and a call's result,
        // jump back and forth, use parameters and immediates with leading zeros
        Case{"func main\n. x\n: top\n?:= end, x\nparam 007\nparam x\ncall f\n:= top\n: end\nret\n"
             "endfunc\nfunc f\n= $0, $1\nret $0\nendfunc\n",
             ""},
        // operand counts as the line spells them, whatever the reader keeps of them
        Case{"func main\n. x y\nret x y\ncall main, x, y\n.[] v\nendfunc\n",
             "2:1: warning: wrong number of operands for '.': 2 given, 1 expected "
             "[-Woperand-count]\n"
             "3:1: warning: wrong number of operands for 'ret': 2 given, 0 or 1 expected "
             "[-Woperand-count]\n"
             "4:1: warning: wrong number of operands for 'call': 3 given, 1 or 2 expected "
             "[-Woperand-count]\n"
             "5:1: warning: wrong number of operands for '.[]': 1 given, 2 expected "
             "[-Woperand-count]\n"
             "5:6: error: invalid size '' for vector v: a size is a decimal number, not negative "
             "[-Winvalid-size]\n"},
        // stray words, a line at a time; a body ended early by an empty line
        Case{"a b\nfunc main\n. x\n\n.> x\nendfunc\n",
             "1:1: warning: words outside any function block: a b [-Wstray-words]\n"
             "4:1: warning: this empty line ends function main; the lines after it are read as "
             "stray words [-Wempty-line]\n"
             "5:1: warning: words outside any function block: .> x [-Wstray-words]\n"
             "6:1: warning: words outside any function block: endfunc [-Wstray-words]\n"},
        // an end line with a blank after it ends nothing: the next header is a statement
        Case{"func main\nendfunc \nfunc f\nendfunc\n",
             "2:1: warning: unknown mnemonic 'endfunc' [-Wunknown-mnemonic]\n"
             "2:1: note: a body ends only at a line that is exactly 'endfunc' or empty\n"
             "3:1: warning: unknown mnemonic 'func' [-Wunknown-mnemonic]\n"
             "3:1: note: a body ends only at a line that is exactly 'endfunc' or empty\n"},
        // one warning for a file with carriage returns; its one block never ends
        Case{
            "func main\r\n. x\r\nendfunc\r\n",
            "1:1: warning: function main has no end line (endfunc or an empty line), so it is left "
            "out [-Wunended-block]\n"
            "1:1: error: the file defines no function main, where a run starts [-Wno-main]\n"
            "1:10: warning: lines end in a carriage return (3 of them), which the reader keeps as "
            "part of the line [-Wcrlf]\n"},
        // the header of a third function of a name points at the first
        Case{"func main\nendfunc\nfunc f\nendfunc\nfunc f\nendfunc\nfunc f\nendfunc\n",
             "5:1: warning: a second function named f; calls run the first [-Wduplicate-function]\n"
             "3:1: note: the first function named f is here\n"
             "7:1: warning: a second function named f; calls run the first [-Wduplicate-function]\n"
             "3:1: note: the first function named f is here\n"}));

}  // namespace
