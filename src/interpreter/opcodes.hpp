#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "program/stmt.hpp"

// What the engine executes: the one list of opcodes, from which the enumeration, the
// names, the fields each opcode uses, the forms translation turns it into and both
// dispatch tables are made (see dispatch_loop.hpp). An opcode listed without a handler,
// or a handler without an opcode, fails to build.
//
// X(name, A, B, C, T, unchecked, with_jump) for each opcode:
//   A B C T     what each field of the instruction holds (see Field);
//   unchecked   the form without the declared marks, to which translation turns it where
//               every scalar it reads or writes is declared on every path to it (see
//               DeclarationFlow); the opcode itself where it has none. A form with one has
//               no handler or lowering of its own: it tests its marks and runs as the twin;
//   with_jump   the form fused with a CondGoto on its destination right after it; the
//               opcode itself where it has none.
// The comment says what it does: R[X] is the scalar slot X (a name's or a constant's),
// V[X] the vector slot X, pc the next instruction. Which declared marks a form tests
// first follows from its row (mark_tests.hpp). The first opcodes are the statement types,
// in order.
// clang-format off
#define TACIT_OPCODES(X) \
  X(DeclareScalar, Scalar, None, None, None, DeclareScalar, DeclareScalar) /* R[A] := 0, declared */ \
  X(DeclareVector, Vector, Size, None, None, DeclareVector, DeclareVector) /* V[A] := size[B] zeros */ \
  X(Copy, Scalar, Value, None, None, CopyUnchecked, Copy) /* R[A] := R[B] */ \
  X(LoadElement, Scalar, Vector, Value, None, LoadElementUnchecked, LoadElement) /* R[A] := V[B][R[C]] */ \
  X(StoreElement, Vector, Value, Value, None, StoreElementUnchecked, StoreElement) /* V[A][R[B]] := R[C] */ \
  X(ReadScalar, Scalar, None, None, None, ReadScalar, ReadScalar) /* R[A] := the next number read */ \
  X(WriteScalar, Scalar, None, None, None, WriteScalar, WriteScalar) /* write R[A] */ \
  X(ReadElement, Vector, Value, None, None, ReadElement, ReadElement) /* V[A][R[B]] := the next number read */ \
  X(WriteElement, Vector, Value, None, None, WriteElement, WriteElement) /* write V[A][R[B]] */ \
  X(Add, Scalar, Value, Value, None, AddUnchecked, Add) /* R[A] := R[B] + R[C], wrapping */ \
  X(Sub, Scalar, Value, Value, None, SubUnchecked, Sub) /* R[A] := R[B] - R[C], wrapping */ \
  X(Mul, Scalar, Value, Value, None, MulUnchecked, Mul) /* R[A] := R[B] * R[C], wrapping */ \
  X(Div, Scalar, Value, Value, None, DivUnchecked, Div) /* R[A] := R[B] / R[C] */ \
  X(Mod, Scalar, Value, Value, None, ModUnchecked, Mod) /* R[A] := R[B] % R[C] */ \
  X(Less, Scalar, Value, Value, None, LessUnchecked, LessJump) /* R[A] := R[B] < R[C] */ \
  X(LessEqual, Scalar, Value, Value, None, LessEqualUnchecked, LessEqualJump) /* R[A] := R[B] <= R[C] */ \
  X(NotEqual, Scalar, Value, Value, None, NotEqualUnchecked, NotEqualJump) /* R[A] := R[B] != R[C] */ \
  X(Equal, Scalar, Value, Value, None, EqualUnchecked, EqualJump) /* R[A] := R[B] == R[C] */ \
  X(GreaterEqual, Scalar, Value, Value, None, GreaterEqualUnchecked, GreaterEqualJump) /* R[A] := R[B] >= R[C] */ \
  X(Greater, Scalar, Value, Value, None, GreaterUnchecked, GreaterJump) /* R[A] := R[B] > R[C] */ \
  X(Or, Scalar, Value, Value, None, OrUnchecked, Or) /* R[A] := R[B] != 0 || R[C] != 0, both read */ \
  X(And, Scalar, Value, Value, None, AndUnchecked, And) /* R[A] := R[B] != 0 && R[C] != 0, both read */ \
  X(Not, Scalar, Value, None, None, NotUnchecked, Not) /* R[A] := R[B] == 0 */ \
  X(Label, None, None, None, None, Label, Label) /* nothing: where a jump lands */ \
  X(Goto, None, None, None, Label, Goto, Goto) /* pc := T */ \
  X(CondGoto, None, Value, None, Label, CondGotoUnchecked, CondGoto) /* if R[B] != 0: pc := T, a missing T reported only then */ \
  X(Param, Value, None, None, None, Param, Param) /* queue slot A, resolved when the next call runs */ \
  X(Call, None, Result, Discards, Callee, Call, Call) /* call function T with the queue; its value to R[B] */ \
  X(Ret, None, None, None, None, Ret, Ret) /* return without a value */ \
  /* Past the statement types: forms only translation makes. */ \
  X(RetValue, Value, None, None, None, RetValueUnchecked, RetValue) /* return R[A] */ \
  X(End, None, None, None, None, End, End) /* past the last statement: return without a value */ \
  X(Unsupported, None, None, None, None, Unsupported, Unsupported) /* warn that the mnemonic is unknown, go on */ \
  /* A comparison and the CondGoto on its destination after it, which it skips: */ \
  X(LessJump, Scalar, Value, Value, Label, LessJumpUnchecked, LessJump) /* R[A] := R[B] < R[C]; if R[A]: pc := T */ \
  X(LessEqualJump, Scalar, Value, Value, Label, LessEqualJumpUnchecked, LessEqualJump) /* R[A] := R[B] <= R[C]; if R[A]: pc := T */ \
  X(NotEqualJump, Scalar, Value, Value, Label, NotEqualJumpUnchecked, NotEqualJump) /* R[A] := R[B] != R[C]; if R[A]: pc := T */ \
  X(EqualJump, Scalar, Value, Value, Label, EqualJumpUnchecked, EqualJump) /* R[A] := R[B] == R[C]; if R[A]: pc := T */ \
  X(GreaterEqualJump, Scalar, Value, Value, Label, GreaterEqualJumpUnchecked, GreaterEqualJump) /* R[A] := R[B] >= R[C]; if R[A]: pc := T */ \
  X(GreaterJump, Scalar, Value, Value, Label, GreaterJumpUnchecked, GreaterJump) /* R[A] := R[B] > R[C]; if R[A]: pc := T */ \
  /* The first of B params right before the call at T: the whole call in one step when */ \
  /* nothing else is queued, else the plain param and call. */ \
  X(ParamsCall, Value, ParamCount, None, CallAt, ParamsCallUnchecked, ParamsCall) /* call T with R[A] and the params after it */ \
  /* The forms without the declared marks; the vector, index, divisor and label checks stay. */ \
  X(ParamsCallUnchecked, Value, ParamCount, None, CallAt, ParamsCallUnchecked, ParamsCallUnchecked) \
  X(CopyUnchecked, Scalar, Value, None, None, CopyUnchecked, CopyUnchecked) \
  X(LoadElementUnchecked, Scalar, Vector, Value, None, LoadElementUnchecked, LoadElementUnchecked) \
  X(StoreElementUnchecked, Vector, Value, Value, None, StoreElementUnchecked, StoreElementUnchecked) \
  X(AddUnchecked, Scalar, Value, Value, None, AddUnchecked, AddUnchecked) \
  X(SubUnchecked, Scalar, Value, Value, None, SubUnchecked, SubUnchecked) \
  X(MulUnchecked, Scalar, Value, Value, None, MulUnchecked, MulUnchecked) \
  X(DivUnchecked, Scalar, Value, Value, None, DivUnchecked, DivUnchecked) \
  X(ModUnchecked, Scalar, Value, Value, None, ModUnchecked, ModUnchecked) \
  X(LessUnchecked, Scalar, Value, Value, None, LessUnchecked, LessJumpUnchecked) \
  X(LessEqualUnchecked, Scalar, Value, Value, None, LessEqualUnchecked, LessEqualJumpUnchecked) \
  X(NotEqualUnchecked, Scalar, Value, Value, None, NotEqualUnchecked, NotEqualJumpUnchecked) \
  X(EqualUnchecked, Scalar, Value, Value, None, EqualUnchecked, EqualJumpUnchecked) \
  X(GreaterEqualUnchecked, Scalar, Value, Value, None, GreaterEqualUnchecked, GreaterEqualJumpUnchecked) \
  X(GreaterUnchecked, Scalar, Value, Value, None, GreaterUnchecked, GreaterJumpUnchecked) \
  X(OrUnchecked, Scalar, Value, Value, None, OrUnchecked, OrUnchecked) \
  X(AndUnchecked, Scalar, Value, Value, None, AndUnchecked, AndUnchecked) \
  X(NotUnchecked, Scalar, Value, None, None, NotUnchecked, NotUnchecked) \
  X(CondGotoUnchecked, None, Value, None, Label, CondGotoUnchecked, CondGotoUnchecked) \
  X(RetValueUnchecked, Value, None, None, None, RetValueUnchecked, RetValueUnchecked) \
  X(LessJumpUnchecked, Scalar, Value, Value, Label, LessJumpUnchecked, LessJumpUnchecked) \
  X(LessEqualJumpUnchecked, Scalar, Value, Value, Label, LessEqualJumpUnchecked, LessEqualJumpUnchecked) \
  X(NotEqualJumpUnchecked, Scalar, Value, Value, Label, NotEqualJumpUnchecked, NotEqualJumpUnchecked) \
  X(EqualJumpUnchecked, Scalar, Value, Value, Label, EqualJumpUnchecked, EqualJumpUnchecked) \
  X(GreaterEqualJumpUnchecked, Scalar, Value, Value, Label, GreaterEqualJumpUnchecked, GreaterEqualJumpUnchecked) \
  X(GreaterJumpUnchecked, Scalar, Value, Value, Label, GreaterJumpUnchecked, GreaterJumpUnchecked) \
  /* Unchecked forms that cannot fail, or fuse two unchecked statements: */ \
  X(DivideByPowerOfTwo, Scalar, Value, None, Shift, DivideByPowerOfTwo, DivideByPowerOfTwo) /* R[A] := R[B] / 2^T */ \
  X(RemainderByPowerOfTwo, Scalar, Value, None, Shift, RemainderByPowerOfTwo, RemainderByPowerOfTwo) /* R[A] := R[B] % 2^T */ \
  X(AddThenGoto, Scalar, Value, Value, Label, AddThenGoto, AddThenGoto) /* R[A] := R[B] + R[C]; pc := T (the goto after it) */ \
  X(SubThenGoto, Scalar, Value, Value, Label, SubThenGoto, SubThenGoto) /* R[A] := R[B] - R[C]; pc := T (the goto after it) */ \
  X(MulThenAdd, Scalar, Value, Value, None, MulThenAdd, MulThenAdd) /* R[A] := R[B] * R[C], then the AddUnchecked after it */
// clang-format on

enum class Opcode : std::uint8_t {
#define TACIT_OPCODE_ENUMERATOR(name, a, b, c, t, unchecked, with_jump) name,
  TACIT_OPCODES(TACIT_OPCODE_ENUMERATOR)
#undef TACIT_OPCODE_ENUMERATOR
};

inline constexpr std::size_t opcode_count = 0
#define TACIT_OPCODE_ONE(name, a, b, c, t, unchecked, with_jump) +1
    TACIT_OPCODES(TACIT_OPCODE_ONE)
#undef TACIT_OPCODE_ONE
    ;

// The opcode of a statement type is its code.
#define TACIT_SAME_CODE(type)                                                             \
  static_assert(                                                                          \
      static_cast<std::size_t>(Opcode::type) == static_cast<std::size_t>(StmtType::type), \
      "the opcodes start with the statement types, in their order");
TACIT_STATEMENT_TYPES(TACIT_SAME_CODE)
#undef TACIT_SAME_CODE

// What an instruction field holds.
enum class Field : std::uint8_t {
  None,        // nothing the opcode reads
  Scalar,      // a name's scalar slot, written or declared
  Value,       // a scalar slot read: a name's, a constant's, or the one never declared
  Vector,      // a vector slot
  Size,        // an index into the function's vector sizes
  Label,       // the instruction a jump continues with, right after its label
  Callee,      // the called function's index in the program
  Result,      // the scalar slot of a call's result name
  Discards,    // 1 for a call without a result name, which discards a returned value
  ParamCount,  // the number of params before the call
  CallAt,      // the index of the call instruction
  Shift,       // k of a divisor 2^k
};

struct OpcodeInfo {
  std::string_view name;
  std::array<Field, 4> fields;  // A, B, C, T
  Opcode unchecked;
  Opcode with_jump;
};

inline constexpr std::array<OpcodeInfo, opcode_count> opcode_table{{
#define TACIT_OPCODE_INFO(name, a, b, c, t, unchecked, with_jump) \
  {#name, {Field::a, Field::b, Field::c, Field::t}, Opcode::unchecked, Opcode::with_jump},
    TACIT_OPCODES(TACIT_OPCODE_INFO)
#undef TACIT_OPCODE_INFO
}};

constexpr const OpcodeInfo& info(Opcode op) { return opcode_table[static_cast<std::size_t>(op)]; }
