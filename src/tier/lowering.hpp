#pragma once

// Lowers one translated function to LLVM IR: one block per instruction, one lowering per
// opcode, the scalars of the frame as stack slots that the pass pipeline turns into SSA
// values. The frame on the call stack holds the vectors and, for the slow paths that
// read them there, copies of the scalars a report needs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <llvm/IR/Function.h>
#include <llvm/IR/Module.h>

#include "interpreter/compiling_tier.hpp"
#include "tier/runtime.hpp"

// The declarations compiled code calls; made once per module.
struct RuntimeDeclarations {
  RuntimeDeclarations(llvm::Module& module, TierTarget target, std::uintptr_t stack_limit);
  Interpreter* interpreter;
  CallStack::Cursor frames;
  // Where the tier's stack ends: compiled code compares its stack pointer with this on
  // every entry.
  std::uintptr_t stack_limit;
  llvm::StructType* native_return;
  // What the interpreter calls: a call's entry and a loop's (see NativeCode).
  llvm::FunctionType* native_code;
  // Each runtime function, by its name in the list.
#define RUNTIME_FUNCTION(name, signature, ending) llvm::FunctionCallee name;
#include "tier/runtime_functions.def"
  // What compiled code calls: a function's body, which takes the frame the call made for
  // it (the interpreter is a constant of the code), its parameters' values in the order of
  // `parameter_slots`, then their declared marks as bits of 64-bit words, under a
  // convention that keeps no register for the caller.
  llvm::FunctionType* body_type(const TranslatedFunction& function) const;
};

// The IR function of a function of the program, by its index: declared in this module
// where it was compiled before.
using FunctionFor = std::function<llvm::Function*(std::uint32_t)>;

// How the first body of a function that calls itself hands its calls on to the body with a
// level of its recursion inlined (EntryPart::Inlined). Callers call the first body as any
// other; on entry it compares its stack pointer with `limit`, the stack's limit, until the
// second body is in `body` and `limit` is past every address: from then on every entry
// takes the cold path, which checks the stack as before and calls `body` with its frame and
// parameters. Calls stay direct, and the first code pays nothing but a load for it.
struct BodySlot {
  explicit BodySlot(std::uintptr_t stack_limit) : limit(stack_limit) {}
  std::atomic<void*> body{nullptr};
  std::atomic<std::uintptr_t> limit;
};

// Where the lowered function starts: as a call enters it, or at one of its jump targets
// with the whole frame as the interpreter left it, for a running loop.
enum class Entry : std::uint8_t { Call, Loop };

// Gives why the function cannot be compiled (an opcode without a lowering), where it
// cannot; `function` is then of no use. A body given a slot hands its calls on through it.
std::optional<std::string> lower_function(
    const CompileRequest& request, llvm::Function& function, Entry entry,
    const RuntimeDeclarations& runtime, const FunctionFor& function_for, BodySlot* slot,
    const std::function<const TranslatedFunction*(std::uint32_t)>& code_of);

// Defines `entry`, a call's entry for the interpreter, which has bound the parameters in
// the frame it pushed, as a call of `body` under the platform's convention.
void define_call_entry(llvm::Function& entry, llvm::Function& body,
                       const TranslatedFunction& function);

// Inlines a level of the recursion of `body`, whose calls of itself are direct: each
// becomes a copy of its code, whose own calls of itself stay calls. The inlined frame is
// still the room past its caller's frame, checked against the region's end before it is
// entered, as the call was: the call stack's budget runs out at the same depth.
void inline_recursion_once(llvm::Function& body);

// Inlines every call of `callee`, a body of the module's own, which then goes where none
// is left.
void inline_calls_of(llvm::Function& callee);

// Whether `body` calls itself: not where each such call was in tail position, and is a jump.
bool calls_itself(llvm::Function& body);

// The IR name of the function with this index.
std::string native_name(std::uint32_t index);
std::string loop_name(std::uint32_t index);
