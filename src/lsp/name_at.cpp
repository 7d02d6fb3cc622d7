#include "lsp/name_at.hpp"

#include <optional>

#include "program/immediate.hpp"
#include "program/instruction_set.hpp"

namespace {

// A written operand that names something, sorted as the checker sorts it.
struct NamedOperand {
  NameAt::Kind kind;
  const std::string& text;  // as a run uses it
  TextSpan span;
  bool defines;
  NameReference reference;
};

NameAt::Kind kind_of(OperandRole role) {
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

// Calls `visit` with each operand of the statement that names something.
template <class Visit>
void each_operand(const FunctionSite& function, const StatementSite& site, Visit visit) {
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
    if (kind == NameAt::Nothing || text.empty()) continue;
    NameReference reference;
    if (kind == NameAt::Scalar || kind == NameAt::Vector) {
      // An immediate names nothing.
      if (role == OperandRole::Value && is_immediate(text)) continue;
      reference = function.names.refer(role, text);
      if (reference.kind == NameReference::VectorAsValue) kind = NameAt::Vector;
    }
    const bool declares =
        i == 0 && (row.type == StmtType::DeclareScalar || row.type == StmtType::DeclareVector);
    const bool defines = role == OperandRole::LabelName || declares;
    const bool receives = role == OperandRole::ScalarName && row.type != StmtType::WriteScalar;
    LineSpan span = written_operand(site.line, layout.operands[i]);
    visit(NamedOperand{
        kind, text,
        TextSpan{site.line_begin + span.begin, site.line_begin + span.end, defines || receives},
        defines, reference});
  }
}

}  // namespace

NameAt name_at(const ProgramOutline& outline, std::size_t offset) {
  NameAt found;
  const FunctionSite* function = outline.function_at(offset);
  if (!function) return found;
  found.function = function;
  if (offset >= function->name_begin && offset <= function->name_begin + function->name.size()) {
    found.kind = NameAt::Function;
    found.name = function->name;
    found.begin = function->name_begin;
    found.end = function->name_begin + function->name.size();
    return found;
  }
  const StatementSite* site = function->statement_at(offset);
  if (!site) return found;
  found.statement = site;
  StatementLayout layout = lay_out_statement(site->line);
  const std::size_t column = offset - site->line_begin;
  if (layout.type && column >= layout.mnemonic.begin && column <= layout.mnemonic.end) {
    found.kind = NameAt::Mnemonic;
    found.name =
        site->line.substr(layout.mnemonic.begin, layout.mnemonic.end - layout.mnemonic.begin);
    found.begin = site->line_begin + layout.mnemonic.begin;
    found.end = site->line_begin + layout.mnemonic.end;
    return found;
  }
  each_operand(*function, *site, [&](const NamedOperand& operand) {
    if (offset < operand.span.begin || offset > operand.span.end || found.kind != NameAt::Nothing)
      return;
    found.kind = operand.kind;
    found.name = operand.text;
    found.begin = operand.span.begin;
    found.end = operand.span.end;
    found.reference = operand.reference;
  });
  return found;
}

std::vector<TextSpan> occurrences(const ProgramOutline& outline, const NameAt& name,
                                  bool with_definitions) {
  std::vector<TextSpan> places;
  if (name.kind == NameAt::Nothing || name.kind == NameAt::Mnemonic || name.kind == NameAt::Count)
    return places;
  auto collect = [&](const FunctionSite& function) {
    for (const StatementSite& site : function.statements) {
      each_operand(function, site, [&](const NamedOperand& operand) {
        if (operand.kind == name.kind && operand.text == name.name &&
            (with_definitions || !operand.defines))
          places.push_back(operand.span);
      });
    }
  };
  if (name.kind != NameAt::Function) {
    // Labels and variables belong to their function.
    collect(*name.function);
    return places;
  }
  for (const FunctionSite& function : outline.functions) {
    if (with_definitions && function.name == name.name) {
      places.push_back({function.name_begin, function.name_begin + function.name.size(), true});
    }
    collect(function);
  }
  return places;
}

std::optional<TextSpan> definition(const ProgramOutline& outline, const NameAt& name) {
  if (name.kind == NameAt::Function) {
    const FunctionSite* function = outline.function(name.name);
    if (!function) return std::nullopt;
    return TextSpan{function->name_begin, function->name_begin + function->name.size(), true};
  }
  std::optional<std::uint32_t> statement;
  if (name.kind == NameAt::Scalar || name.kind == NameAt::Vector) {
    statement = name.reference.declaration;
  } else if (name.kind == NameAt::Label) {
    // The first that the function holds, as a jump finds a label.
    for (std::uint32_t i = 0; i < name.function->statements.size() && !statement; ++i) {
      const StatementSite& site = name.function->statements[i];
      if (site.type == StmtType::Label && site.statement().operand1 == name.name) statement = i;
    }
  }
  if (!statement) return std::nullopt;
  std::optional<TextSpan> made;
  each_operand(*name.function, name.function->statements[*statement],
               [&](const NamedOperand& operand) {
                 if (!made && operand.defines) made = operand.span;
               });
  return made;
}
