#pragma once

// Which declared marks each form tests before it runs: worked out once from its row of
// TACIT_OPCODES, for translation (which drops the test where the marks are proven), for
// the dispatch loop and for the compiling tier.
#include <array>
#include <cstddef>
#include <cstdint>

#include "interpreter/translated_function.hpp"
#include "program/instruction_set.hpp"

enum class MarkTest : std::uint8_t {
  None,      // tests no mark
  Operands,  // the marks of its scalar operands; one missing is the statement's fault
  Params,    // the marks of the params it stands for; one missing runs them the plain way
};

struct MarkTests {
  MarkTest kind = MarkTest::None;
  std::array<bool, 3> operands{};  // whether the mark of A, B, C is tested
};

// A statement type tests the scalars it reads (Value) and writes (Scalar), but for a
// declaration, which makes its mark, and a param, whose operand is resolved when the call
// runs. A form that translation makes tests them when it has an unchecked twin, which
// assumes them; the others are made only where their marks are proven. The first of a
// run of params stands for the whole run.
constexpr MarkTests derive_mark_tests(Opcode op) {
  const OpcodeInfo& row = info(op);
  // The first opcodes are the statement types.
  const bool checked = recognised(static_cast<StmtType>(op))
                           ? op != Opcode::DeclareScalar && op != Opcode::Param
                           : row.unchecked != op;
  MarkTests tests;
  if (!checked) return tests;
  if (row.fields[1] == Field::ParamCount) {
    tests.kind = MarkTest::Params;
    return tests;
  }
  for (std::size_t k = 0; k < 3; ++k) {
    tests.operands[k] = row.fields[k] == Field::Value || row.fields[k] == Field::Scalar;
    if (tests.operands[k]) tests.kind = MarkTest::Operands;
  }
  return tests;
}

// Worked out when the program is built, so that a handler's test is only the loads of
// its marks.
inline constexpr std::array<MarkTests, opcode_count> mark_tests_table = [] {
  std::array<MarkTests, opcode_count> table{};
  for (std::size_t op = 0; op < opcode_count; ++op) {
    table[op] = derive_mark_tests(static_cast<Opcode>(op));
  }
  return table;
}();

constexpr const MarkTests& mark_tests(Opcode op) {
  return mark_tests_table[static_cast<std::size_t>(op)];
}

// Whether holds(slot) for each slot whose mark the instruction at `in` tests, asked in
// order up to the first that fails. A run of params reads the params after it.
template <class Holds>
constexpr bool all_tested_marks(const MarkTests& tests, const Instruction* in, Holds holds) {
  if (tests.kind == MarkTest::Params) {
    for (std::uint32_t k = 0; k < in->param_count(); ++k) {
      if (!holds(in[k].a)) return false;
    }
    return true;
  }
  for (OperandIndex k = 1; k <= 3; ++k) {
    if (tests.operands[k - 1] && !holds(operand_slot(*in, k))) return false;
  }
  return true;
}

// A form with an unchecked twin runs as the twin once its test passes, so the two must
// read their fields alike, and the twin must be the end of the line: it tests nothing
// and has no twin of its own.
constexpr bool runs_on_as_its_twin(Opcode op) {
  const Opcode twin = info(op).unchecked;
  if (twin == op) return true;
  return info(twin).fields == info(op).fields && info(twin).unchecked == twin &&
         mark_tests(twin).kind == MarkTest::None && mark_tests(op).kind != MarkTest::None;
}

#define TACIT_RUNS_ON_AS_ITS_TWIN(name, a, b, c, t, unchecked, with_jump) \
  static_assert(                                                          \
      runs_on_as_its_twin(Opcode::name),                                  \
      "a checked form and its unchecked twin read the same fields, and the twin tests none");
TACIT_OPCODES(TACIT_RUNS_ON_AS_ITS_TWIN)
#undef TACIT_RUNS_ON_AS_ITS_TWIN
