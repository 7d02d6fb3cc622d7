#pragma once

// What the interpreter knows of the baseline tier: machine code made by copying a
// stencil per instruction, which runs on the interpreter's own frame and hands every
// instruction it does not run back to the dispatch loop. Nothing here names how it is made.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "interpreter/call_stack.hpp"
#include "interpreter/compiling_tier.hpp"

// BaselineCode (translated_function.hpp) gives the index of the instruction the dispatch
// loop goes on with, which it runs itself; or, with baseline_jumped_back set, the index a
// jump back that the code took lands on, which the loop counts as its own jump back.
// Between two instructions the frame is what the dispatch loop would hold.
inline constexpr std::uint32_t baseline_jumped_back = 1U << 31;

// What the code of a call needs of the run: the frames it pushes, and each callee's code,
// translated when first asked for (on the thread of the run).
struct CallTargets {
  CallStack& frames;
  std::function<const TranslatedFunction&(std::uint32_t)> translated;
};

// A function's baseline code, and the table of each of its instructions' code, where
// baseline code calls it or returns into it.
struct CopiedCode {
  BaselineCode run = nullptr;
  void* const* entries = nullptr;
};

class BaselineTier {
 public:
  virtual ~BaselineTier() = default;
  // Whether `function` would run faster in baseline code than interpreted: whether it has
  // a loop that runs without the dispatch loop.
  virtual bool worth_copying(const TranslatedFunction& function) const = 0;
  // The code of `function`, or none when it cannot be made (no memory to map, or a frame
  // too large for the code's 32-bit offsets).
  // Its loops hand over to the compiling tier's loop entry once `ready` holds it.
  virtual CopiedCode compile(const TranslatedFunction& function,
                             const std::atomic<NativeCode>* ready) = 0;
};

// The tier, for a run on `targets`; defined only where the build has it
// (TACIT_HAS_BASELINE).
std::unique_ptr<BaselineTier> create_baseline_tier(CallTargets targets);
// Without it no function has baseline code, and the dispatch loop leaves out the checks.
#ifdef TACIT_HAS_BASELINE
inline constexpr bool baseline_built = true;
#else
inline constexpr bool baseline_built = false;
#endif
