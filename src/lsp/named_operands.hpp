/*
 * Splits one statement line into its operands and hands each that names something or is a number
 * to a visitor. The line is read twice: its layout gives the places, its statement gives the
 * texts, and the operand index joins the two. The instruction table's role for that index, refined
 * by the function's names, decides the kind.
 */
#pragma once

#include <string>

#include "lsp/name_at.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"

// The operands of a statement line, for the requests that walk a function's names: each
// that names something or is a number, sorted as the checker sorts it.
struct NamedOperand {
  NameAt::Kind kind;
  // Refers to a string that lives no longer than the visit: a visitor that keeps the text must
  // copy it.
  const std::string& text;  // as a run uses it
  TextSpan span;
  bool defines;
  NameReference reference;
};

inline NameAt::Kind kind_of(OperandRole role) {
  switch (role) {
    case OperandRole::ScalarName:
    case OperandRole::Value: return NameAt::Scalar;
    case OperandRole::VectorName: return NameAt::Vector;
    case OperandRole::Count: return NameAt::Count;
    case OperandRole::LabelName:
    case OperandRole::JumpTarget: return NameAt::Label;
    case OperandRole::FunctionName: return NameAt::Function;
    case OperandRole::Unused: break;
  }
  return NameAt::Nothing;
}

template <class Visit>
void each_operand(const FunctionNames& names, const StatementSite& site, Visit visit) {
  StatementLayout layout = lay_out_statement(site.line);
  if (!layout.type) return;
  const Stmt stmt = site.statement();
  const StatementInfo& row = info(*layout.type);
  const std::size_t used = row.form == OperandForm::Word          ? 1
                           : row.form == OperandForm::TwoOperands ? 2
                                                                  : 3;
  for (std::size_t i = 0; i < used; ++i) {
    const OperandRole role = row.roles[i];
    NameAt::Kind kind = kind_of(role);
    const std::string& text = operand_text(stmt, static_cast<OperandIndex>(i + 1));
    // Operands left out, such as the value of a bare return, are skipped.
    if (kind == NameAt::Nothing || text.empty()) continue;
    NameReference reference;
    if (kind == NameAt::Scalar || kind == NameAt::Vector) {
      if (role == OperandRole::Value && is_immediate(text)) {
        kind = NameAt::Number;
      } else {
        reference = names.refer(role, text);
        // A vector's name where a value belongs is reported as that vector, not as an unknown
        // scalar.
        if (reference.kind == NameReference::VectorAsValue) kind = NameAt::Vector;
      }
    }
    const bool declares =
        i == 0 && (row.type == StmtType::DeclareScalar || row.type == StmtType::DeclareVector);
    const bool defines = role == OperandRole::LabelName || declares;
    // Writing a scalar out reads it, though its operand has the same role as the scalars that
    // other statements fill.
    const bool receives = role == OperandRole::ScalarName && row.type != StmtType::WriteScalar;
    LineSpan span = written_operand(site.line, layout.operands[i]);
    visit(NamedOperand{
        kind, text,
        TextSpan{site.line_begin + span.begin, site.line_begin + span.end, defines || receives},
        defines, reference});
  }
}
