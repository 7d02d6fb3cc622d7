#include "interpreter/call_stack.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// Far above a million frames of a small function, and small enough that an endless
// recursion ends within seconds.
constexpr std::size_t memory_budget = std::size_t{512} << 20;

}  // namespace

CallStack::~CallStack() {
  while (depth() > 0) pop();
}

std::size_t CallStack::bytes_after_push(const CompiledFunction& function) const {
  std::size_t frames = frames_.size() + 1;
  std::size_t slots = values_.size() + function.slot_count();
  std::size_t vectors = vectors_.size() + function.vector_count;
  return frames * sizeof(ActivationRecord) + slots * (sizeof(std::int64_t) + 1) +
         vectors * sizeof(VectorSlot);
}

bool CallStack::can_push(const CompiledFunction& function) const {
  return bytes_after_push(function) <= memory_budget;
}

ActivationRecord& CallStack::push(const CompiledFunction& function, std::uint32_t return_pc) {
  std::uint32_t slots = function.slot_count();
  auto slot_base = static_cast<std::uint32_t>(values_.size());
  std::memcpy(values_.extend(slots), function.initial_values.data(), slots * sizeof(std::int64_t));
  std::memcpy(declared_.extend(slots), function.initial_declared.data(), slots);
  auto vector_base = static_cast<std::uint32_t>(vectors_.size());
  VectorSlot* vectors = vectors_.extend(function.vector_count);
  for (std::uint32_t i = 0; i < function.vector_count; ++i) vectors[i] = {nullptr, 0};
  ActivationRecord& frame = *frames_.extend(1);
  frame = {&function, return_pc, slot_base, vector_base, 0};
  return frame;
}

void CallStack::pop() {
  ActivationRecord frame = top();
  VectorSlot* vectors = this->vectors(frame);
  for (std::uint32_t i = 0; i < frame.function->vector_count; ++i) std::free(vectors[i].elements);
  values_.shrink(frame.slot_base);
  declared_.shrink(frame.slot_base);
  vectors_.shrink(frame.vector_base);
  params_.shrink(frame.param_base);
  frames_.shrink(frames_.size() - 1);
}
