#include "interpreter/call_stack.hpp"

#include <cstdlib>

namespace {

// Far above a million frames of a small function, and small enough that an endless
// recursion ends within seconds.
constexpr std::size_t memory_budget = std::size_t{512} << 20;

}  // namespace

CallStack::~CallStack() {
  while (depth() > 0) pop();
}

bool CallStack::within_budget(const CompiledFunction& function) const {
  std::size_t frames = frames_.size() + 1;
  std::size_t words = words_.size() + function.frame_words();
  std::size_t vectors = vectors_.size() + function.vector_count;
  std::size_t bytes = frames * sizeof(ActivationRecord) + words * sizeof(std::int64_t) +
                      vectors * sizeof(VectorSlot);
  return bytes <= memory_budget &&
         nested_vector_elements_ <= (memory_budget - bytes) / sizeof(std::int64_t);
}

void CallStack::clear_vectors(std::uint32_t count) {
  VectorSlot* vectors = vectors_.extend(count);
  for (std::uint32_t i = 0; i < count; ++i) vectors[i] = {nullptr, 0};
}

void CallStack::free_vectors(const ActivationRecord& frame) {
  VectorSlot* vectors = this->vectors(frame);
  for (std::uint32_t i = 0; i < frame.function->vector_count; ++i) {
    std::free(vectors[i].elements);
    if (depth() > 1) nested_vector_elements_ -= vectors[i].length;
  }
  vectors_.shrink(frame.vector_base);
}

bool CallStack::declare_vector(std::uint32_t slot, std::uint64_t length) {
  // calloc leaves fresh pages untouched, so a large vector costs only what is used.
  void* elements = std::calloc(length == 0 ? 1 : length, sizeof(std::int64_t));
  if (elements == nullptr) return false;
  VectorSlot& vector = vectors(top())[slot];
  std::free(vector.elements);
  if (depth() > 1) nested_vector_elements_ += length - vector.length;
  vector = {static_cast<std::int64_t*>(elements), length};
  return true;
}
