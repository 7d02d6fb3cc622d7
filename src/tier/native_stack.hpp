#pragma once

// The stack compiled code runs on: compiled functions call each other natively, as deep
// as the call stack's budget of frames allows, far deeper than a thread's own stack.
// Reserved, not committed: only the depth reached costs memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "interpreter/compiling_tier.hpp"

class NativeStack {
 public:
  // Reserves the region where it fits; `fault()` tells why it did not.
  NativeStack();
  NativeStack(const NativeStack&) = delete;
  NativeStack& operator=(const NativeStack&) = delete;
  ~NativeStack();

  // Why there is no stack: under a limit of address space, no room for it beside what
  // the process holds and the whole budget of vectors; else no mapping.
  std::optional<std::string> fault() const { return fault_; }
  // Below this, compiled code reports the call stack overflowing; the space under it
  // holds the report's own calls, then a guard page.
  std::uintptr_t limit() const;

  // Runs `code` on this stack, or right here when already on it.
  NativeReturn run(NativeCode code, Interpreter& interpreter, ActivationRecord& frame,
                   std::uint64_t at);

 private:
  std::byte* base_ = nullptr;
  std::size_t bytes_ = 0;
  std::optional<std::string> fault_;
};
