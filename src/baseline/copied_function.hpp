#pragma once

// One function's baseline code: its stencils copied, patched, then made executable (and
// never writable again).
#include "baseline/code_arena.hpp"
#include "interpreter/baseline_code.hpp"
#include "interpreter/translated_function.hpp"

// Whether some loop of `function` runs in baseline code from its jump back to its jump
// back, handing nothing to the dispatch loop on its way: only such a function gains more
// in its loops than it pays for the hand-overs at its calls and returns.
bool keeps_a_loop(const TranslatedFunction& function);

// The baseline code of `function`: its stencils copied one after another into pages of
// `arena`, patched, then sealed; its loops hand over once `ready` holds the compiling
// tier's loop entry, and its calls push `targets.frames`. None when the memory cannot be
// had, or a value does not fit its hole (a frame too large for 32-bit offsets).
CopiedCode copy_function(const TranslatedFunction& function, const std::atomic<NativeCode>* ready,
                         const CallTargets& targets, CodeArena& arena);
