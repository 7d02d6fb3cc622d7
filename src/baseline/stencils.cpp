// The stencils of the baseline tier: one body per opcode of TACIT_OPCODES, compiled by
// clang at build time, never linked into tacit. The generator copies each function's code
// and the places of its holes into tables; at run time a function's code is its
// instructions' stencils, copied one after another and patched.
//
// Every stencil runs on the interpreter's own frame (values, marks, vectors in registers),
// so that between two instructions the frame is exactly what the dispatch loop would
// hold. A stencil does all of its instruction or none of it: where a test fails, or for
// an opcode that only the interpreter runs, it returns its instruction's index and the
// dispatch loop runs that instruction itself, with its own reports. That keeps every
// report and the depth of an overflow the interpreter's. Calls and returns between two
// functions with baseline code push and pop the interpreter's own frames, with its own
// code, and jump: the machine's stack does not grow with the program's depth.
#include <cstdint>

#include "baseline/holes.hpp"
#include "interpreter/arithmetic.hpp"
#include "interpreter/baseline_code.hpp"
#include "interpreter/call_stack.hpp"
#include "interpreter/direct_call.hpp"
#include "interpreter/mark_tests.hpp"
#include "interpreter/power_of_two_division.hpp"
#include "interpreter/value_operations.hpp"

#define PRESERVE_NONE __attribute__((preserve_none))

using Continuation = PRESERVE_NONE std::uint32_t (*)(std::int64_t* values, std::uint8_t* declared,
                                                     VectorSlot* vectors);

// An Operand hole is a one-byte object, which the medium code model addresses with 32
// bits; an Address hole is larger than any the model calls small, so 64 bits.
extern "C" {
#define TACIT_HOLE_Operand(name) extern char tacit_hole_##name;
#define TACIT_HOLE_Address(name) extern char tacit_hole_##name[1 << 20];
#define TACIT_HOLE_Code(name) \
  PRESERVE_NONE std::uint32_t tacit_hole_##name(std::int64_t*, std::uint8_t*, VectorSlot*);
#define TACIT_BASELINE_HOLE_SYMBOL(name, form) TACIT_HOLE_##form(name)
TACIT_BASELINE_HOLES(TACIT_BASELINE_HOLE_SYMBOL)
#undef TACIT_BASELINE_HOLE_SYMBOL
#undef TACIT_HOLE_Operand
#undef TACIT_HOLE_Address
#undef TACIT_HOLE_Code
}

namespace {

#define HOLE(name) reinterpret_cast<std::uintptr_t>(&tacit_hole_##name)
// The scalar value, the declared mark and the vector slot of a field.
#define R(field) \
  (*reinterpret_cast<std::int64_t*>(reinterpret_cast<char*>(values) + HOLE(field##8)))
#define MARK(field) declared[HOLE(field)]
#define VECTOR(field) \
  (*reinterpret_cast<VectorSlot*>(reinterpret_cast<char*>(vectors) + HOLE(field##16)))

// The runtime's write, called through a register: a direct call would need tacit's code
// within 2 GiB of the copy.
inline auto runtime_write() {
  std::uintptr_t address = HOLE(write);
  asm("" : "+r"(address));
  return reinterpret_cast<void (*)(std::int64_t)>(address);
}

inline std::uint32_t here() { return static_cast<std::uint32_t>(HOLE(pc)); }

// Whether the marks that `op` tests are declared: the same table as the dispatch loop's.
template <Opcode op>
inline bool marks_declared(const std::uint8_t* declared) {
  constexpr MarkTests tests = mark_tests(op);
  static_assert(tests.kind != MarkTest::Params, "a run of params is the interpreter's");
  unsigned all = ~0U;
  if constexpr (tests.operands[0]) all &= MARK(a);
  if constexpr (tests.operands[1]) all &= MARK(b);
  if constexpr (tests.operands[2]) all &= MARK(c);
  return all != 0;
}

// The element of vector slot `vector` at the index in scalar slot `index`, or null when
// the index is out of range; an undeclared vector has length 0.
inline std::int64_t* element(const VectorSlot& slot, std::int64_t index) {
  const auto i = static_cast<std::uint64_t>(index);
  return i < slot.length ? slot.elements + i : nullptr;
}

CallStack& frames() { return *reinterpret_cast<CallStack*>(HOLE(frames)); }

// The code of `function`'s instruction `at`, where it has baseline code.
inline Continuation code_of(const TranslatedFunction& function, std::uint32_t at) {
  return reinterpret_cast<const Continuation*>(function.baseline_entries)[at];
}

}  // namespace

extern "C" {

#define STENCIL(op)                                                                \
  static_assert(info(Opcode::op).name == #op, "a stencil is named as its opcode"); \
  SIGNATURE(op)
#define SIGNATURE(op)                                                                     \
  PRESERVE_NONE std::uint32_t tacit_stencil_##op([[maybe_unused]] std::int64_t* values,   \
                                                 [[maybe_unused]] std::uint8_t* declared, \
                                                 [[maybe_unused]] VectorSlot* vectors)
#define GO(kind) [[clang::musttail]] return tacit_hole_##kind(values, declared, vectors)
// A form with an unchecked twin: its marks, then the twin's body.
#define CHECKED(name, body)                                   \
  STENCIL(name) {                                             \
    if (!marks_declared<Opcode::name>(declared)) [[unlikely]] \
      return here();                                          \
    body                                                      \
  }                                                           \
  STENCIL(name##Unchecked) { body }
// What the interpreter runs: reads and what allocates.
#define HANDED_BACK(name) \
  STENCIL(name) { return here(); }

// Where a call enters, and where the dispatch loop goes on in machine code: the code of
// the instruction `at`, by the function's table.
std::uint32_t tacit_stencil_entry(std::int64_t* values, std::uint8_t* declared, VectorSlot* vectors,
                                  std::uint32_t at) {
  return reinterpret_cast<const Continuation*>(HOLE(entries))[at](values, declared, vectors);
}

// A jump back: once the compiling tier's loop entry is ready, the dispatch loop takes the
// jump (its instruction's effect is done) and goes on there.
SIGNATURE(jump_back) {
  auto* ready = reinterpret_cast<void**>(HOLE(ready));
  if (__atomic_load_n(ready, __ATOMIC_ACQUIRE) != nullptr) [[unlikely]] {
    return here() | baseline_jumped_back;
  }
  GO(next);
}

// Where a jump has no label: the dispatch loop reports it when it jumps.
SIGNATURE(hand_back) { return here(); }

STENCIL(DeclareScalar) {
  R(a) = 0;
  MARK(a) = 1;
  GO(next);
}
HANDED_BACK(DeclareVector)

CHECKED(Copy, {
  R(a) = R(b);
  GO(next);
})

CHECKED(LoadElement, {
  std::int64_t* from = element(VECTOR(b), R(c));
  if (from == nullptr) [[unlikely]]
    return here();
  R(a) = *from;
  GO(next);
})

CHECKED(StoreElement, {
  std::int64_t* to = element(VECTOR(a), R(b));
  if (to == nullptr) [[unlikely]]
    return here();
  *to = R(c);
  GO(next);
})

HANDED_BACK(ReadScalar)
HANDED_BACK(ReadElement)

STENCIL(WriteScalar) {
  if (!marks_declared<Opcode::WriteScalar>(declared)) [[unlikely]]
    return here();
  runtime_write()(R(a));
  GO(next);
}

STENCIL(WriteElement) {
  if (!marks_declared<Opcode::WriteElement>(declared)) [[unlikely]]
    return here();
  std::int64_t* from = element(VECTOR(a), R(b));
  if (from == nullptr) [[unlikely]]
    return here();
  runtime_write()(*from);
  GO(next);
}

#define BINARY(name, expression) \
  CHECKED(name, {                \
    const std::int64_t a = R(b); \
    const std::int64_t b = R(c); \
    R(a) = (expression);         \
    GO(next);                    \
  })
#define DIVISION(name, operation)                                    \
  CHECKED(name, {                                                    \
    const std::int64_t a = R(b);                                     \
    const std::int64_t b = R(c);                                     \
    if (check_division(a, b) != DivisionCheck::Defined) [[unlikely]] \
      return here();                                                 \
    R(a) = a operation b;                                            \
    GO(next);                                                        \
  })

TACIT_WRAPPING_OPERATIONS(BINARY)
DIVISION(Div, /)
DIVISION(Mod, %)
#define BINARY_COMPARISON(name, comparison) BINARY(name, a comparison b)
TACIT_COMPARISONS(BINARY_COMPARISON)
#undef BINARY_COMPARISON
TACIT_LOGICAL_OPERATIONS(BINARY)

CHECKED(Not, {
  R(a) = R(b) == 0;
  GO(next);
})

STENCIL(Label) { GO(next); }
STENCIL(Goto) { GO(jump); }

CHECKED(CondGoto, {
  if (R(b) != 0) GO(jump);
  GO(next);
})

HANDED_BACK(Param)

// A call whose `count` arguments are the params from `params` on: where the callee has
// baseline code and the dispatch loop would do no more than push its frame and bind it,
// the same, then on in the callee's code. The dispatch loop makes any other call, with
// nothing done here: a callee without baseline code, one whose count runs out now (the
// tiering's), one the compiling tier has compiled, params queued before, a callee with
// vectors to clear, no room for the frame.
#define CALL(return_pc, params, count)                                                          \
  const auto& callee = *reinterpret_cast<const TranslatedFunction*>(HOLE(callee));              \
  /* The acquire first: the tests after it are then the ones push_direct_call sees. */          \
  if (callee.native_entry->load(std::memory_order_acquire) != nullptr ||                        \
      callee.baseline_entries == nullptr || callee.heat == 1 || callee.vector_count != 0)       \
      [[unlikely]]                                                                              \
    return here();                                                                              \
  ActivationRecord* frame =                                                                     \
      push_direct_call(frames(), callee, (return_pc), (params), (count), values);               \
  if (frame == nullptr) [[unlikely]]                                                            \
    return here();                                                                              \
  --callee.heat;                                                                                \
  [[clang::musttail]] return code_of(callee, callee.entry)(CallStack::values(*frame),           \
                                                           CallStack::declared(*frame, callee), \
                                                           CallStack::vectors(*frame, callee))

STENCIL(Call) { CALL(here(), nullptr, 0); }

// The first of the params right before a call (`t` is the call's index), which it runs
// with them.
#define PARAMS_CALL                                                      \
  const auto* params = reinterpret_cast<const Instruction*>(HOLE(self)); \
  CALL(static_cast<std::uint32_t>(HOLE(t)), params, params->param_count())
STENCIL(ParamsCall) {
  if (!all_tested_marks(mark_tests(Opcode::ParamsCall),
                        reinterpret_cast<const Instruction*>(HOLE(self)),
                        [&](std::uint32_t slot) { return declared[slot] != 0; })) [[unlikely]]
    return here();
  PARAMS_CALL;
}
STENCIL(ParamsCallUnchecked) { PARAMS_CALL; }

// A return into a caller with baseline code: the frame popped as the dispatch loop pops
// it, the value stored where the call's result name allows, then on in the caller's code
// after the call. The dispatch loop makes any other return: main's last, one into an
// interpreted caller, of a value the caller does not take (a report), of a frame with
// vectors to free.
#define RETURN(has_value, value)                                                        \
  ActivationRecord& top = frames().top();                                               \
  ActivationRecord* caller = top.caller;                                                \
  if (caller == nullptr || top.function->vector_count != 0) [[unlikely]]                \
    return here();                                                                      \
  const TranslatedFunction& to = *caller->function;                                     \
  if (to.baseline_entries == nullptr) [[unlikely]]                                      \
    return here();                                                                      \
  const std::uint32_t return_pc = top.return_pc;                                        \
  const Instruction& call = to.code[return_pc];                                         \
  std::int64_t* caller_values = CallStack::values(*caller);                             \
  std::uint8_t* caller_declared = CallStack::declared(*caller, to);                     \
  const bool stored = (has_value) && caller_declared[call.result()] != 0;               \
  if ((has_value) && !stored && !call.discards_result()) [[unlikely]]                   \
    return here();                                                                      \
  const std::int64_t returned = (value);                                                \
  frames().pop(*top.function);                                                          \
  if (stored) caller_values[call.result()] = returned;                                  \
  [[clang::musttail]] return code_of(to, return_pc + 1)(caller_values, caller_declared, \
                                                        CallStack::vectors(*caller, to))

STENCIL(Ret) { RETURN(false, 0); }
STENCIL(End) { RETURN(false, 0); }
STENCIL(RetValue) {
  if (!marks_declared<Opcode::RetValue>(declared)) [[unlikely]]
    return here();
  RETURN(true, R(a));
}
STENCIL(RetValueUnchecked) { RETURN(true, R(a)); }
HANDED_BACK(Unsupported)

// A comparison and the CondGoto after it, which it skips; its 1 or 0 is stored all the
// same.
#define COMPARISON_AND_JUMP(name, comparison) \
  CHECKED(name##Jump, {                       \
    const std::int64_t a = R(b);              \
    const std::int64_t b = R(c);              \
    const bool taken = a comparison b;        \
    R(a) = taken;                             \
    if (taken) GO(jump);                      \
    GO(skip);                                 \
  })
TACIT_COMPARISONS(COMPARISON_AND_JUMP)
#undef COMPARISON_AND_JUMP

STENCIL(DivideByPowerOfTwo) {
  R(a) = divide_by_power_of_two(R(b), static_cast<unsigned>(HOLE(t)));
  GO(next);
}
STENCIL(RemainderByPowerOfTwo) {
  R(a) = remainder_by_power_of_two(R(b), static_cast<unsigned>(HOLE(t)));
  GO(next);
}

#define ARITHMETIC_THEN_GOTO(name, expression) \
  STENCIL(name) {                              \
    const std::int64_t a = R(b);               \
    const std::int64_t b = R(c);               \
    R(a) = (expression);                       \
    GO(jump);                                  \
  }
ARITHMETIC_THEN_GOTO(AddThenGoto, wrapping_add(a, b))
ARITHMETIC_THEN_GOTO(SubThenGoto, wrapping_sub(a, b))

// The multiplication; the AddUnchecked after it, which stays in the code, is its own
// stencil.
STENCIL(MulThenAdd) {
  R(a) = wrapping_mul(R(b), R(c));
  GO(next);
}

}  // extern "C"
