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
// report, the calls and the depth of an overflow the interpreter's.
#include <cstdint>

#include "baseline/holes.hpp"
#include "interpreter/arithmetic.hpp"
#include "interpreter/baseline_code.hpp"
#include "interpreter/call_stack.hpp"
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
// What the interpreter runs: calls, returns, reads and what allocates.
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
HANDED_BACK(Call)
HANDED_BACK(Ret)
HANDED_BACK(RetValue)
HANDED_BACK(RetValueUnchecked)
HANDED_BACK(End)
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

HANDED_BACK(ParamsCall)
HANDED_BACK(ParamsCallUnchecked)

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
