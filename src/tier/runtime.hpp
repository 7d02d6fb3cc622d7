#pragma once

// What compiled code calls: the slow paths and the console, each through the interpreter's
// own code, so that a report or a value is written exactly as the interpreter writes it.
// Compiled code names them by these symbols.
#include <cstdint>

#include "interpreter/interpreter.hpp"

extern "C" {
[[noreturn]] void tacit_tier_report(Interpreter* interpreter, std::uint32_t fault,
                                    std::uint32_t at);
[[noreturn]] void tacit_tier_native_stack_overflow();
void tacit_tier_declare_vector(Interpreter* interpreter, std::uint32_t slot, std::uint64_t count,
                               std::uint32_t at);
std::int64_t tacit_tier_read(std::int64_t unchanged);
void tacit_tier_read_into(std::int64_t* target);
void tacit_tier_write(std::int64_t value);
void tacit_tier_unsupported();
void tacit_tier_queue_param(Interpreter* interpreter, std::uint32_t slot, std::uint32_t at);
// The params the top frame has queued and not passed yet.
std::uint64_t tacit_tier_queued(Interpreter* interpreter);
// The frame of a call whose arguments are bound by compiled code; null past the budget.
ActivationRecord* tacit_tier_push(Interpreter* interpreter, const TranslatedFunction* callee,
                                  std::uint32_t return_pc);
void tacit_tier_pop(Interpreter* interpreter, const TranslatedFunction* callee);
// The frame of the call at `at`, its queued arguments bound from the top frame, as the
// plain call makes it.
ActivationRecord* tacit_tier_push_call(Interpreter* interpreter, std::uint32_t at);
// CallStack::adopt and CallStack::release; adopt gives 1 where it made `frame` the top.
std::uint32_t tacit_tier_adopt(Interpreter* interpreter, ActivationRecord* frame,
                               const TranslatedFunction* function, std::uint64_t queued);
void tacit_tier_release(Interpreter* interpreter, ActivationRecord* frame);
}

struct RuntimeSymbol {
  const char* name;
  void* address;
};
// Every symbol above, for the JIT to resolve.
const RuntimeSymbol* runtime_symbols(std::size_t& count);
