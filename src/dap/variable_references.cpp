/*
 * Numbers containers from 1: a number is the container's index in containers_ plus one, and 0 is
 * never given out. numbers_ leads from a container back to its number.
 */
#include "dap/variable_references.hpp"

long long VariableReferences::reference(Kind kind, std::size_t level, std::string_view vector) {
  auto [known, added] = numbers_.try_emplace({kind, level, std::string(vector)}, 0);
  if (added) {
    containers_.push_back({kind, level, std::string(vector)});
    known->second = static_cast<long long>(containers_.size());
  }
  return known->second;
}

const VariableReferences::Container* VariableReferences::find(long long reference) const {
  if (reference < 1 || static_cast<unsigned long long>(reference) > containers_.size())
    return nullptr;
  return &containers_[static_cast<std::size_t>(reference - 1)];
}

// Both are emptied together, so numbering starts again at 1.
void VariableReferences::clear() {
  containers_.clear();
  numbers_.clear();
}
