#pragma once

#include <cstdint>

// The elements of all vectors, of main's frame and of every call alike, share one budget
// apart from the call stack: a third of physical memory (more than 2 GiB on a machine of
// 8 GiB), or half of a limit of address space (ulimit -v) when that is lower. A declaration
// past it is refused as memory that cannot be had, so a recursion that declares vectors
// ends with "Out of memory" before the machine runs short, while the call stack's size
// alone bounds depth.
// The budget in bytes, the same in every run of this process; what else shares a limit of
// address space must leave it whole.
std::uint64_t vector_budget_bytes();

class VectorBudget {
 public:
  VectorBudget();

  // Takes `length` elements; false, taking nothing, when the budget has not that many left.
  bool take(std::uint64_t length);
  void give_back(std::uint64_t length) { left_ += length; }
  // The elements taken and not given back.
  std::uint64_t taken() const { return whole_ - left_; }

 private:
  std::uint64_t whole_;
  std::uint64_t left_;
};
