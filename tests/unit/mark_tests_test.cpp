#include "interpreter/mark_tests.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<OperandIndex> tested_operands(Opcode op) {
  std::set<OperandIndex> tested;
  for (OperandIndex k = 1; k <= 3; ++k) {
    if (mark_tests(op).operands[k - 1]) tested.insert(k);
  }
  return tested;
}

// The operands whose marks the statement's report examines: those it resolves and the
// scalars it checks declared.
std::set<OperandIndex> examined_operands(StmtType type) {
  std::set<OperandIndex> examined;
  for (OperandIndex k : info(type).resolved) {
    if (k != 0) examined.insert(k);
  }
  for (DeclarationCheck check : info(type).checks) {
    if (check.operand != 0 && check.space == NameSpace::Scalar) examined.insert(check.operand);
  }
  return examined;
}

// The fast test finds a fault exactly where report_fault, going through the statement's
// text, finds one: a mark it left out loses a fault, one too many finds a fault that the
// report cannot name.
TEST(MarkTests, StatementTypesTestWhatTheirReportsExamine) {
  for (std::size_t code = 0; code < statement_type_count; ++code) {
    const auto type = static_cast<StmtType>(code);
    // A ret with a value runs as RetValue.
    const Opcode op = type == StmtType::Ret ? Opcode::RetValue : static_cast<Opcode>(code);
    EXPECT_EQ(tested_operands(op), examined_operands(type)) << info(op).name;
  }
}

}  // namespace
