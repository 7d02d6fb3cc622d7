#include <gtest/gtest.h>

#include <string>

#include "check/program_check.hpp"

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
            "1:1: error: the file defines no function main, where a run starts [-Wmissing-main]\n"
            "1:10: warning: lines end in a carriage return (3 of them), which the reader keeps as "
            "part of the line [-Wcrlf]\n"},
        // the header of a third function of a name points at the first
        Case{"func main\nendfunc\nfunc f\nendfunc\nfunc f\nendfunc\nfunc f\nendfunc\n",
             "5:1: warning: a second function named f; calls run the first [-Wduplicate-function]\n"
             "3:1: note: the first function named f is here\n"
             "7:1: warning: a second function named f; calls run the first [-Wduplicate-function]\n"
             "3:1: note: the first function named f is here\n"}));

// The corners of the language where a fault is or is not certain.
INSTANTIATE_TEST_SUITE_P(
    Semantics, Check,
    testing::Values(
        // digits only: a name where a name is taken, the number itself where a value is read
        Case{"func main\n. 5\n= 5, 1\n. x\n+ x, 5, 1\nendfunc\n", ""},
        // $k with a leading zero is no parameter: a name like any other
        Case{"func main\ncall f\nendfunc\nfunc f\n. x\n= x, $01\nendfunc\n",
             "6:6: error: '$01' is neither a number nor a scalar of function f on any path to here "
             "[-Wundeclared]\n"},
        // the texts, which the language server shows as they are, hold names escaped
        Case{"func main\n.> a\x1b[2J\nendfunc\n",
             "2:4: error: scalar 'a<U+001B>[2J' is declared on no path to here in function main "
             "[-Wundeclared]\n"},
        // a scalar and a vector may share a name
        Case{"func main\n. v\n.[] v, 2\n= v, 1\n+ v, v, 1\n[]= v, 0, v\nendfunc\n", ""},
        // a jump goes to the first label of its name, past the declaration
        Case{"func main\n:= L\n. x\n: L\n.> x\n: L\nendfunc\n",
             "5:4: error: scalar 'x' is declared on no path to here in function main "
             "[-Wundeclared]\n"},
        // a conditional jump on 0 never looks for its label; on 1 it always jumps, and
        // what follows never runs
        Case{"func main\n?:= nowhere, 0\n?:= gone, 1\n.> x\nendfunc\n",
             "3:5: error: jump to label 'gone', which function main lacks [-Wmissing-label]\n"},
        // a skipped call leaves its arguments to the next: that call passes one or two, and
        // the first passes one only, to a function that reads two at once
        Case{"func main\n. c\nparam 1\n?:= skip, c\ncall f\n: skip\nparam 2\ncall f\nendfunc\n"
             "func f\n. t\n+ t, $0, $1\nret\nendfunc\n",
             "5:6: error: 1 argument passed to f, which reads $1 or a later parameter on every "
             "path from its start [-Warity]\n"
             "12:10: note: $1 is read here\n"
             "12:10: warning: $1 may be unbound: a call of f passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "5:1: note: called here with 1 argument\n"},
        // a call that passes too few for certain: each way from the callee's start reads
        // a parameter that one argument does not bind, if not the same one
        Case{"func main\nparam 1\ncall f\nparam 1\nparam 2\nparam 3\ncall f\nendfunc\n"
             "func f\n. c\n.< c\n?:= two, c\n.> $1\nret\n: two\nret $2\nendfunc\n",
             "3:6: error: 1 argument passed to f, which reads $1 or a later parameter on every "
             "path from its start [-Warity]\n"
             "13:4: note: $1 is read here\n"
             "13:4: warning: $1 may be unbound: a call of f passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "3:1: note: called here with 1 argument\n"
             "16:5: warning: $2 may be unbound: a call of f passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "3:1: note: called here with 1 argument\n"},
        // not certain: a loop before the read may never end, a call may never return, a
        // declared $k is no fault
        Case{"func main\nparam 1\ncall f\nparam 1\nparam 2\ncall f\nendfunc\n"
             "func f\n: L\n:= L\n.> $1\nendfunc\n",
             "3:6: warning: 1 argument passed to f, which reads $1 [-Warity]\n"
             "11:4: note: $1 is read here\n"},
        Case{"func main\nparam 1\ncall f\nparam 1\nparam 2\ncall f\nendfunc\n"
             "func f\ncall g\n.> $1\nendfunc\nfunc g\nendfunc\n",
             "3:6: warning: 1 argument passed to f, which reads $1 [-Warity]\n"
             "10:4: note: $1 is read here\n"
             "10:4: warning: $1 may be unbound: a call of f passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "3:1: note: called here with 1 argument\n"},
        Case{"func main\nparam 1\ncall f\nparam 1\nparam 2\ncall f\nendfunc\n"
             "func f\n. $1\n.> $1\nendfunc\n",
             "3:6: warning: 1 argument passed to f, which reads $1 [-Warity]\n"
             "9:3: note: $1 is read here\n"},
        // params queued in a loop: any number may reach the call
        Case{"func main\n. i\n. c\n: top\nparam i\n+ i, i, 1\n< c, i, 3\n?:= top, c\ncall f\n"
             "endfunc\nfunc f\n.> $5\nret\nendfunc\n",
             "12:4: warning: $5 may be unbound: a call of f passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "9:1: note: called here with 1 argument\n"},
        // a function that nothing calls is not held to calls
        Case{"func main\nendfunc\nfunc unused\n. t\n= t, $3\nendfunc\n", ""},
        // main's first frame binds nothing, but a call of main may
        Case{"func main\n. c\n= c, $0\nendfunc\nfunc f\nparam 1\ncall main\nendfunc\n",
             "3:6: warning: $0 may be unbound: a call of main passes too few arguments "
             "[-Wmaybe-unbound-parameter]\n"
             "3:6: note: a run starts main without arguments\n"},
        // an argument is resolved by a call that takes it: a fault only where one surely comes
        Case{"func main\n.[] v, 1\nparam v\ncall f\nparam v\nparam $0\nendfunc\nfunc f\nret\n"
             "endfunc\n",
             "3:7: error: vector 'v' passed by param: an argument is a value, so the call fails to "
             "resolve it [-Wvector-as-value]\n"
             "2:1: note: 'v' is declared as a vector here\n"
             "4:6: warning: 1 argument passed to f, which reads no more than 0 [-Warity]\n"
             "5:7: warning: vector 'v' passed by param: an argument is a value, so the call fails "
             "to resolve it [-Wvector-as-value]\n"
             "2:1: note: 'v' is declared as a vector here\n"
             "6:7: warning: $0 is never bound: a run starts main without arguments, and no call "
             "passes any [-Wunbound-parameter]\n"},
        // a result name is needed only when a value comes back, which here it may not
        Case{"func main\ncall f, r\nendfunc\nfunc f\n. c\n?:= out, c\nret 1\n: out\nendfunc\n",
             "2:9: warning: f can end without a value, and 'r' then keeps what it held "
             "[-Wmissing-return]\n"
             "8:1: note: f ends without a value here\n"
             "2:9: warning: result name 'r' may be undeclared here, where f may return a value "
             "into it [-Wmaybe-undeclared]\n"}));

TEST(CheckSettings, SilenceKindsAndMakeWarningsErrors) {
  const std::string program = "func main\nbogus\n.> x\n. y\n?:= L, y\n. z\n: L\n.> z\nendfunc\n";
  CheckSettings settings;
  settings.silenced = {CheckKind::Undeclared};
  settings.warnings_are_errors = true;
  EXPECT_EQ(summary(check_program_text(program, settings)),
            "2:1: error: unknown mnemonic 'bogus' [-Wunknown-mnemonic]\n"
            "8:4: error: scalar 'z' may be undeclared here: a path from the start of function main "
            "does not declare it [-Wmaybe-undeclared]\n"
            "6:1: note: 'z' is declared here\n");
}

TEST(CheckKinds, EachNameFindsItsKind) {
  for (CheckKind kind : check_kinds()) EXPECT_EQ(find_check_kind(check_kind_name(kind)), kind);
  EXPECT_FALSE(find_check_kind("no-such-kind"));
  // the names before "missing-", which scripts may still pass
  EXPECT_EQ(find_check_kind("no-main"), CheckKind::MissingMain);
  EXPECT_EQ(find_check_kind("no-return-value"), CheckKind::MissingReturn);
}

}  // namespace
