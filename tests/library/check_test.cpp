/*
 * Checks the static checker through tacit::check: one program with two known faults, whose
 * findings must come in line order, and one without any.
 */
#include <gtest/gtest.h>

#include "tacit/tacit.hpp"

namespace {

TEST(Check, GivesTheFindingsOfTheChecker) {
  const std::vector<tacit::Diagnostic> found =
      tacit::check("func main\n.> x\n:= nowhere\nendfunc\n");
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0].line, 2U);
  // Columns count from 1: x is the fourth character of ".> x".
  EXPECT_EQ(found[0].column, 4U);
  EXPECT_EQ(found[0].severity, tacit::Severity::Error);
  EXPECT_EQ(found[0].kind, "undeclared");
  EXPECT_EQ(found[1].line, 3U);
  EXPECT_EQ(found[1].kind, "missing-label");
  EXPECT_FALSE(found[1].text.empty());
}

TEST(Check, FindsNothingInACleanProgram) {
  EXPECT_TRUE(tacit::check("func main\n. x\n.> x\nendfunc\n").empty());
}

}  // namespace
