#pragma once

// The common call, shared by the dispatch loop and baseline code: arguments that are the
// params right before the call, with nothing else queued, bound straight from their slots.
#include <cstdint>

#include "interpreter/call_stack.hpp"

// Pushes the frame of `callee` for the call at `return_pc` and binds it the `count` params
// from `params` on, read from the caller's `values`, whose marks have passed. Null where
// the call is not so plain (the caller has params queued), or the region has no room: the
// call then runs the long way, which reports what it must.
[[gnu::always_inline]] inline ActivationRecord* push_direct_call(
    CallStack& frames, const TranslatedFunction& callee, std::uint32_t return_pc,
    const Instruction* params, std::uint32_t count, const std::int64_t* values) {
  if (frames.params().size() != frames.top().param_base) return nullptr;
  ActivationRecord* frame = frames.push(callee, return_pc);
  if (frame == nullptr) return nullptr;
  std::int64_t* callee_values = CallStack::values(*frame);
  std::uint8_t* callee_declared = CallStack::declared(*frame, callee);
  for (auto [number, slot] : callee.parameter_slots) {
    if (number >= count) break;
    callee_values[slot] = values[params[number].a];
    callee_declared[slot] = 1;
  }
  return frame;
}
