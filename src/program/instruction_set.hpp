#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "program/stmt.hpp"

// How a statement line spells its operands after the mnemonic.
enum class OperandForm : std::uint8_t {
  Word,           // one word; the rest of the line is ignored
  TwoOperands,    // a, b   (b takes every later comma)
  ThreeOperands,  // a, b, c (c takes every later comma)
};

// Which operand (1, 2 or 3) plays a role; 0 where a statement has no such operand.
using OperandIndex = std::uint8_t;

enum class NameSpace : std::uint8_t { Scalar, Vector };

// What the text of an operand stands for.
enum class OperandRole : std::uint8_t {
  Unused,
  ScalarName,
  VectorName,
  Value,       // an immediate or a scalar name, resolved when the statement runs
  Count,       // decimal text, converted when the declaration runs
  LabelName,   // the label a Label statement defines
  JumpTarget,  // the label a jump goes to
  FunctionName,
};

struct DeclarationCheck {
  OperandIndex operand;
  NameSpace space;
};

// One row per statement type: the single table the reader and the engine share.
// `resolved` lists the value operands in the order they are resolved; `checks` the
// declaration tests that follow, in their order. Both orders decide which fault of a
// faulty statement is the one reported.
struct StatementInfo {
  StmtType type;
  std::string_view mnemonic;
  OperandForm form;
  std::array<OperandRole, 3> roles;
  std::array<OperandIndex, 2> resolved;
  std::array<DeclarationCheck, 2> checks;
};

extern const std::array<StatementInfo, statement_type_count> instruction_set;

inline const StatementInfo& info(StmtType type) {
  return instruction_set[static_cast<std::size_t>(type)];
}

inline const std::string& operand_text(const Stmt& stmt, OperandIndex operand) {
  return operand == 1 ? stmt.operand1 : operand == 2 ? stmt.operand2 : stmt.operand3;
}

std::optional<StmtType> find_mnemonic(std::string_view mnemonic);
