/*
 * Carries calls from compiled code over to the interpreter it is handed, or to the console
 * streams, and keeps no state of its own. Frames, vectors and queued parameters live on the
 * interpreter's call stack, so compiled and interpreted functions work on the same one.
 * Instructions are passed as indices rather than addresses. The table at the end gives the JIT
 * each function's address under its symbol name.
 */
#include "tier/runtime.hpp"

#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"
#include "interpreter/dispatch_loop.hpp"

// A body whose name is not in the list has no declaration before it: a misspelt name fails
// the build here, and one whose signature differs from its row conflicts with the prototype.
#ifdef __clang__
#pragma clang diagnostic error "-Wmissing-prototypes"
#else
#pragma GCC diagnostic error "-Wmissing-declarations"
#endif

extern "C" {

// `at` counts from the start of the code of the function whose frame is on top, so the frame of
// the function at fault must be there.
void tacit_tier_report(Interpreter* interpreter, std::uint32_t fault, std::uint32_t at) {
  interpreter->report_fault(static_cast<Interpreter::Fault>(fault),
                            interpreter->frames().top().function->code.data() + at);
}

void tacit_tier_native_stack_overflow() { fail(Message::CallStackOverflow); }

void tacit_tier_declare_vector(Interpreter* interpreter, std::uint32_t slot, std::uint64_t count,
                               std::uint32_t at) {
  // A refused vector is reported at the instruction `at`.
  if (!interpreter->frames().declare_vector(slot, count)) {
    tacit_tier_report(interpreter, static_cast<std::uint32_t>(Interpreter::Fault::OutOfMemory), at);
  }
}

// The value goes in and comes back by value, so the caller needs no address for the variable;
// where the read stores nothing, the old value returns.
std::int64_t tacit_tier_read(std::int64_t unchanged) {
  standard_input().extract(unchanged);
  return unchanged;
}

void tacit_tier_read_into(std::int64_t* target) { standard_input().extract(*target); }

void tacit_tier_write(std::int64_t value) { standard_output().write_value(value); }

void tacit_tier_unsupported() { warn(Message::UnsupportedStatementType); }

void tacit_tier_queue_param(Interpreter* interpreter, std::uint32_t slot, std::uint32_t at) {
  *interpreter->frames().params().extend(1) = {slot, at};
}

// Counts from the top frame's base: with 5 entries queued and a base of 3, it gives 2.
std::uint64_t tacit_tier_queued(Interpreter* interpreter) {
  CallStack& frames = interpreter->frames();
  return frames.params().size() - frames.top().param_base;
}

ActivationRecord* tacit_tier_push(Interpreter* interpreter, const TranslatedFunction* callee,
                                  std::uint32_t return_pc) {
  return interpreter->frames().push_without_scalars(*callee, return_pc);
}

void tacit_tier_pop(Interpreter* interpreter, const TranslatedFunction* callee) {
  interpreter->frames().pop(*callee);
}

ActivationRecord* tacit_tier_push_call(Interpreter* interpreter, std::uint32_t at) {
  return &interpreter->call_with_queue(at, at);
}

std::uint32_t tacit_tier_adopt(Interpreter* interpreter, ActivationRecord* frame,
                               const TranslatedFunction* function, std::uint64_t queued) {
  return interpreter->frames().adopt(*frame, *function, queued) ? 1 : 0;
}

void tacit_tier_release(Interpreter* interpreter, ActivationRecord* frame) {
  interpreter->frames().release(*frame);
}

}  // extern "C"

std::span<const RuntimeSymbol> runtime_symbols() {
  // Static, since the span returned refers to it after the call.
  static const RuntimeSymbol symbols[] = {
#define RUNTIME_FUNCTION(name, signature, ending) \
  {TACIT_RUNTIME_NAME(name), reinterpret_cast<void*>(&TACIT_RUNTIME_SYMBOL(name))},
#include "tier/runtime_functions.def"
  };
  return symbols;
}
