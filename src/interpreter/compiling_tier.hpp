#pragma once

// What the interpreter knows of a compiling tier: a module of its own, loaded when first
// needed, that turns translated functions into machine code running on the same frames.
// Nothing here names the tier's implementation; the module fills in this interface.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interpreter/call_stack.hpp"
#include "interpreter/translated_function.hpp"

class Interpreter;

// The machine code of one function: where a call enters it, and where a running loop of
// it does (null for a function without loops).
struct NativeEntries {
  NativeCode call = nullptr;
  NativeCode loop = nullptr;
};

// One function to compile: its index among the program's functions and its code, and
// whether anything may call it. A main that no call names is only ever entered by its
// loops, and only they are compiled.
struct CompileRequest {
  std::uint32_t index;
  const TranslatedFunction* function;
  bool called = true;
  // Whether a loop of it may be running interpreted when its code is ready; only then does
  // it need the entry of its loops (under Compile it never runs interpreted).
  bool looping = true;
  // Whether it is asked to be compiled again with its recursion inlined, in a batch of its
  // own (EntryPart::Inlined).
  bool inlined = false;
};

// What compiled code runs against, fixed for the run: the interpreter its reports and slow
// paths go through, and that interpreter's call stack.
struct TierTarget {
  Interpreter* interpreter;
  CallStack::Cursor frames;
};

// One batch the tier compiled, or refused, for --stats.
struct CompiledBatch {
  std::vector<std::string> functions;
  std::size_t instructions = 0;
  std::string pipeline;
  std::chrono::steady_clock::duration took{};
  // Why the batch was not compiled, where it was not: its functions stay interpreted.
  std::string refusal;
};

// The LLVM IR of one function of a batch: its code as lowered and after the passes.
struct FunctionIr {
  std::string function;
  std::string lowered;
  std::string optimized;
};

// What the tier would make of a batch, for tacit-debug --listing=ir: each function's IR,
// the passes, and why it would not be compiled, where it would not (its IR as lowered
// still shows then, and none after the passes).
struct BatchIr {
  std::vector<FunctionIr> functions;
  std::string pipeline;
  std::string refusal;
};

// Which entries of a batch a compile makes. A batch is compiled in two steps, the entries of
// its calls first: a function hot by its calls runs compiled one compile sooner, while the
// entries of its loops, as much code again, are made. A function that calls itself is
// compiled a third time, alone, once nothing else waits: its code again with a level of its
// recursion inlined, which every call of its first code then goes on to; that compile has
// no entries of its own to give.
enum class EntryPart : std::uint8_t { Calls, Loops, Inlined };

class CompilingTier {
 public:
  virtual ~CompilingTier() = default;
  // Compiles every request into native code. A request's calls name only functions of the
  // same batch or of an earlier one. Gives each request's entries, in order; all are null
  // when the batch is refused (an opcode the tier cannot lower, a module LLVM rejects,
  // entries the JIT cannot find, or a call of a function refused before), which
  // statistics() then tells. `target` is what the code will run against. Only the entries
  // of `part` are made; one with nothing to make is no compile.
  virtual std::vector<NativeEntries> compile(const std::vector<CompileRequest>& batch,
                                             TierTarget target, EntryPart part) = 0;
  // Runs `code` on the tier's own stack, which holds the deepest nesting that the call
  // stack's budget allows.
  virtual NativeReturn run(NativeCode code, Interpreter& interpreter, ActivationRecord& frame,
                           std::uint64_t at) = 0;
  // What was compiled, how and in what time, and what was refused, for --stats.
  virtual std::vector<CompiledBatch> statistics() const = 0;
  // Lowers and optimizes `batch`, whose calls name only functions of its own, as
  // compile() would, without making code of it.
  virtual BatchIr ir(const std::vector<CompileRequest>& batch, TierTarget target) = 0;
};

// The function the module exports under that name; null when the tier cannot work here,
// with the reason in `failure`.
using CreateCompilingTier = CompilingTier* (*)(std::string& failure);
inline constexpr const char* create_compiling_tier_symbol = "tacit_create_compiling_tier";
