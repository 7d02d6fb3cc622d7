#include "interpreter/vector_budget.hpp"

#include <algorithm>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::uint64_t budget_of_this_machine() {
  std::uint64_t bytes = std::numeric_limits<std::uint64_t>::max();
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_bytes = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && page_bytes > 0) {
    bytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_bytes) / 3;
  }
  // The other half of a limit of address space stays for the call stack and the program.
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    bytes = std::min<std::uint64_t>(bytes, limit.rlim_cur / 2);
  }
  return bytes;
}

}  // namespace

std::uint64_t vector_budget_bytes() {
  // Read once: every call stack of the process, and the tier, take the same.
  static const std::uint64_t bytes = budget_of_this_machine();
  return bytes;
}

VectorBudget::VectorBudget()
    : whole_(vector_budget_bytes() / sizeof(std::int64_t)), left_(whole_) {}

bool VectorBudget::take(std::uint64_t length) {
  if (length > left_) return false;
  left_ -= length;
  return true;
}
