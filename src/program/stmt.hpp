#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The statement types, by code: the code is what the dispatch selects on, and the engine's
// opcodes start with these, in this order. X(type) for each; the comment shows the line.
// clang-format off
#define TACIT_STATEMENT_TYPES(X) \
  X(DeclareScalar)  /* . x */ \
  X(DeclareVector)  /* .[] v, n */ \
  X(Copy)           /* = x, a */ \
  X(LoadElement)    /* =[] x, v, i */ \
  X(StoreElement)   /* []= v, i, a */ \
  X(ReadScalar)     /* .< x */ \
  X(WriteScalar)    /* .> x */ \
  X(ReadElement)    /* .[]< v, i */ \
  X(WriteElement)   /* .[]> v, i */ \
  X(Add)            /* + d, a, b */ \
  X(Sub)            /* - d, a, b */ \
  X(Mul)            /* * d, a, b */ \
  X(Div)            /* / d, a, b */ \
  X(Mod)            /* % d, a, b */ \
  X(Less)           /* < d, a, b */ \
  X(LessEqual)      /* <= d, a, b */ \
  X(NotEqual)       /* != d, a, b */ \
  X(Equal)          /* == d, a, b */ \
  X(GreaterEqual)   /* >= d, a, b */ \
  X(Greater)        /* > d, a, b */ \
  X(Or)             /* || d, a, b */ \
  X(And)            /* && d, a, b */ \
  X(Not)            /* ! d, a */ \
  X(Label)          /* : L */ \
  X(Goto)           /* := L */ \
  X(CondGoto)       /* ?:= L, p */ \
  X(Param)          /* param a */ \
  X(Call)           /* call f, r */ \
  X(Ret)            /* ret a  or  ret */
// clang-format on

enum class StmtType : std::uint32_t {
#define TACIT_STATEMENT_TYPE(type) type,
  TACIT_STATEMENT_TYPES(TACIT_STATEMENT_TYPE)
#undef TACIT_STATEMENT_TYPE
};

inline constexpr std::size_t statement_type_count = 0
#define TACIT_STATEMENT_TYPE(type) +1
    TACIT_STATEMENT_TYPES(TACIT_STATEMENT_TYPE)
#undef TACIT_STATEMENT_TYPE
    ;

// Carried by a line whose mnemonic was not recognised: no enumerator names it, so
// the dispatch reports it as unsupported when it runs.
inline constexpr StmtType unrecognized_statement_type{statement_type_count};

// Whether a type is one the instruction set has a row for.
inline constexpr bool recognised(StmtType type) {
  return static_cast<std::size_t>(type) < statement_type_count;
}

struct Stmt {
  StmtType type = unrecognized_statement_type;
  std::string operand1;
  std::string operand2;
  std::string operand3;
  // Line of the program file the statement came from (1-based); 0 when read from a
  // stream that does not count lines. Only diagnostics use it.
  std::size_t line = 0;
};
