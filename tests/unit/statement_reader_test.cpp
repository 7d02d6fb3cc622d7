#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "program/immediate.hpp"
#include "program/statement_reader.hpp"
#include "program/trim_whitespace.hpp"

namespace {

struct Split {
  std::string line;
  StmtType type;
  std::string operand1, operand2, operand3;
};

class StatementSplitting : public testing::TestWithParam<Split> {};

TEST_P(StatementSplitting, SortsTheLineIntoTypeAndOperands) {
  const Split& want = GetParam();
  Stmt stmt;
  read_statement(want.line, stmt);
  EXPECT_EQ(stmt.type, want.type);
  EXPECT_EQ(stmt.operand1, want.operand1);
  EXPECT_EQ(stmt.operand2, want.operand2);
  EXPECT_EQ(stmt.operand3, want.operand3);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StatementSplitting,
    testing::Values(
        // extra commas go into the last operand
        Split{"= x, a, b", StmtType::Copy, "x", "a,b", ""},
        Split{"+ d, a, b, c", StmtType::Add, "d", "a", "b,c"},
        // missing operands are empty, and the type is set all the same
        Split{"+ d, a", StmtType::Add, "d", "a", ""}, Split{"call f", StmtType::Call, "f", "", ""},
        Split{"ret", StmtType::Ret, "", "", ""}, Split{"=", StmtType::Copy, "", "", ""},
        // spaces vanish wherever they stand in the comma forms
        Split{"= x, 1 2", StmtType::Copy, "x", "12", ""},
        Split{"   []=  v , i ,  a b ", StmtType::StoreElement, "v", "i", "ab"},
        // the word form takes one word, commas included
        Split{". x y", StmtType::DeclareScalar, "x", "", ""},
        Split{". x, y", StmtType::DeclareScalar, "x,", "", ""},
        // a tab after the mnemonic stays in the comma forms and is skipped in the word form
        Split{"=\tx, 1", StmtType::Copy, "\tx", "1", ""},
        Split{".\tx", StmtType::DeclareScalar, "x", "", ""},
        Split{"\t.> x", StmtType::WriteScalar, "x", "", ""},
        // a carriage return ends a word but stays in the last comma operand
        Split{".> x\r", StmtType::WriteScalar, "x", "", ""},
        Split{"+ d, a, b\r", StmtType::Add, "d", "a", "b\r"},
        // mnemonics are whole words: none is a prefix of another
        Split{".[] v, 10", StmtType::DeclareVector, "v", "10", ""},
        Split{":= L", StmtType::Goto, "L", "", ""}, Split{": L", StmtType::Label, "L", "", ""},
        Split{"<= d, a, b", StmtType::LessEqual, "d", "a", "b"},
        Split{"?:= L, c", StmtType::CondGoto, "L", "c", ""},
        Split{".[]< v, 0", StmtType::ReadElement, "v", "0", ""},
        Split{"param -1", StmtType::Param, "-1", "", ""},
        Split{"! d, a, b", StmtType::Not, "d", "a,b", ""}));

struct Unrecognised {
  std::string line;
  std::string warning;
};

class UnrecognisedMnemonic : public testing::TestWithParam<Unrecognised> {};

TEST_P(UnrecognisedMnemonic, IsReportedAndLeavesTheStatementUntouched) {
  Stmt stmt;
  testing::internal::CaptureStdout();
  read_statement(GetParam().line, stmt);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().warning);
  EXPECT_EQ(stmt.type, unrecognized_statement_type);
  EXPECT_EQ(stmt.operand1, "");
}

INSTANTIATE_TEST_SUITE_P(Lines, UnrecognisedMnemonic,
                         testing::Values(
                             // glued to its operand, the mnemonic is another word
                             Unrecognised{"=x, 1", "Unrecognized mnemonic: =x,\n"},
                             Unrecognised{"Param x", "Unrecognized mnemonic: Param\n"},
                             Unrecognised{"RET", "Unrecognized mnemonic: RET\n"},
                             Unrecognised{"func main", "Unrecognized mnemonic: func\n"},
                             Unrecognised{"endfunc\r", "Unrecognized mnemonic: endfunc\n"},
                             // a blank line inside a body has an empty mnemonic
                             Unrecognised{" \t ", "Unrecognized mnemonic: \n"}));

TEST(StatementStream, ConsumesExactlyOneLine) {
  std::istringstream in("= x, 1\n.> x\n");
  Stmt first, second;
  in >> first >> second;
  EXPECT_EQ(first.type, StmtType::Copy);
  EXPECT_EQ(first.operand2, "1");
  EXPECT_EQ(second.type, StmtType::WriteScalar);
  EXPECT_EQ(second.operand1, "x");
}

TEST(TrimWhitespace, RemovesOnlySpaces) {
  std::string operand = " a \tb\r c ";
  trim_whitespace(operand);
  EXPECT_EQ(operand, "a\tb\rc");
}

TEST(Immediate, IsDigitsOnlyTheEmptyOperandIncluded) {
  for (const char* immediate : {"0", "12", "007", "99999999999999999999", ""}) {
    EXPECT_TRUE(is_immediate(immediate)) << '"' << immediate << '"';
  }
  // A sign, a blank, a carriage return or `$` makes a name.
  for (const char* name : {"-1", "+1", " 1", "1\r", "1\t", "$0", "1a", "x"}) {
    EXPECT_FALSE(is_immediate(name)) << '"' << name << '"';
  }
}

}  // namespace
