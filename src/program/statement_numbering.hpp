#pragma once

#include <cstddef>
#include <vector>

#include "program/function.hpp"

// One number for every statement of a program, function after function, so that a
// table over all statements is one flat array.
class StatementNumbering {
 public:
  explicit StatementNumbering(const std::vector<Function>& functions) {
    first_.reserve(functions.size());
    for (const Function& function : functions) {
      first_.push_back(count_);
      count_ += function.statements.size();
    }
  }

  std::size_t count() const { return count_; }
  // The number of the first statement of `function`.
  std::size_t first(std::size_t function) const { return first_[function]; }
  std::size_t operator()(std::size_t function, std::size_t statement) const {
    return first_[function] + statement;
  }

 private:
  std::vector<std::size_t> first_;
  std::size_t count_ = 0;
};
