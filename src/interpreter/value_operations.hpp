#pragma once

// The operations of the binary statements on two values `a` and `b`, one list that the
// dispatch loop's handlers and the baseline tier's stencils both expand, so that each
// opcode's effect is written once.
#include "interpreter/arithmetic.hpp"

// X(opcode, expression): the arithmetic that cannot fail, wrapping.
#define TACIT_WRAPPING_OPERATIONS(X) \
  X(Add, wrapping_add(a, b))         \
  X(Sub, wrapping_sub(a, b))         \
  X(Mul, wrapping_mul(a, b))
// X(opcode, operator): the comparisons, each also fused with the jump after it.
#define TACIT_COMPARISONS(X) \
  X(Less, <)                 \
  X(LessEqual, <=)           \
  X(NotEqual, !=)            \
  X(Equal, ==)               \
  X(GreaterEqual, >=)        \
  X(Greater, >)
// X(opcode, expression): both operands read, whatever the first one is.
#define TACIT_LOGICAL_OPERATIONS(X) \
  X(Or, (a != 0) | (b != 0))        \
  X(And, (a != 0) & (b != 0))
