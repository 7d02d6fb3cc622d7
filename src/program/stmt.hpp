#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The 29 statement types, by code. The code is what the dispatch selects on.
enum class StmtType : std::uint32_t {
  DeclareScalar = 0,  // . x
  DeclareVector,      // .[] v, n
  Copy,               // = x, a
  LoadElement,        // =[] x, v, i
  StoreElement,       // []= v, i, a
  ReadScalar,         // .< x
  WriteScalar,        // .> x
  ReadElement,        // .[]< v, i
  WriteElement,       // .[]> v, i
  Add,                // + d, a, b
  Sub,                // - d, a, b
  Mul,                // * d, a, b
  Div,                // / d, a, b
  Mod,                // % d, a, b
  Less,               // < d, a, b
  LessEqual,          // <= d, a, b
  NotEqual,           // != d, a, b
  Equal,              // == d, a, b
  GreaterEqual,       // >= d, a, b
  Greater,            // > d, a, b
  Or,                 // || d, a, b
  And,                // && d, a, b
  Not,                // ! d, a
  Label,              // : L
  Goto,               // := L
  CondGoto,           // ?:= L, p
  Param,              // param a
  Call,               // call f, r
  Ret,                // ret a  or  ret
};

inline constexpr std::size_t statement_type_count = 29;

// Carried by a line whose mnemonic was not recognised: no enumerator names it, so
// the dispatch reports it as unsupported when it runs.
inline constexpr StmtType unrecognized_statement_type{statement_type_count};

struct Stmt {
  StmtType type = unrecognized_statement_type;
  std::string operand1;
  std::string operand2;
  std::string operand3;
  // Line of the program file the statement came from (1-based); 0 when read from a
  // stream that does not count lines. Only diagnostics use it.
  std::size_t line = 0;
};
