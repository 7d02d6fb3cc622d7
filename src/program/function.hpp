#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "program/stmt.hpp"

struct Function {
  std::vector<Stmt> statements;
  std::string name;
  // Line of the word "func" (1-based); 0 when unknown or for a stray word.
  std::size_t line = 0;
};
