#pragma once

#include <cstddef>
#include <vector>

#include "program/function.hpp"

// Whether two readings hold the same program: the same functions, in order, with the same
// statements (types and operands); where each line stood is not compared.
inline bool same_function(const Function& a, const Function& b) {
  if (a.name != b.name || a.statements.size() != b.statements.size()) return false;
  for (std::size_t i = 0; i < a.statements.size(); ++i) {
    const Stmt& x = a.statements[i];
    const Stmt& y = b.statements[i];
    if (x.type != y.type || x.operand1 != y.operand1 || x.operand2 != y.operand2 ||
        x.operand3 != y.operand3) {
      return false;
    }
  }
  return true;
}

inline bool same_program(const std::vector<Function>& a, const std::vector<Function>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same_function(a[i], b[i])) return false;
  }
  return true;
}
