#include "lsp/name_at.hpp"

#include <optional>

#include "program/immediate.hpp"
#include "program/instruction_set.hpp"

namespace {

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

// The statement's operands that the line writes, by their roles; calls `visit` with the
// kind, the operand's text as a run uses it, its span in the text, and whether it is a
// definition of the name.
template <class Visit>
void each_operand(const StatementSite& site, Visit visit) {
  StatementLayout layout = lay_out_statement(site.line);
  if (!layout.type) return;
  const Stmt stmt = site.statement();
  const StatementInfo& row = info(*layout.type);
  const std::size_t used = row.form == OperandForm::Word          ? 1
                           : row.form == OperandForm::TwoOperands ? 2
                                                                  : 3;
  for (std::size_t i = 0; i < used; ++i) {
    NameAt::Kind kind = kind_of(row.roles[i]);
    LineSpan span = written_operand(site.line, layout.operands[i]);
    const std::string& text = operand_text(stmt, static_cast<OperandIndex>(i + 1));
    if (kind == NameAt::Nothing || text.empty()) continue;
    bool defines =
        row.roles[i] == OperandRole::LabelName ||
        (i == 0 && (row.type == StmtType::DeclareScalar || row.type == StmtType::DeclareVector));
    visit(kind, text, TextSpan{site.line_begin + span.begin, site.line_begin + span.end}, defines);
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
  each_operand(*site, [&](NameAt::Kind kind, const std::string& text, TextSpan span, bool) {
    if (offset < span.begin || offset > span.end || found.kind != NameAt::Nothing) return;
    // An immediate names nothing.
    if (kind == NameAt::Scalar && is_immediate(text)) return;
    found.kind = kind;
    found.name = text;
    found.begin = span.begin;
    found.end = span.end;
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
      each_operand(site,
                   [&](NameAt::Kind kind, const std::string& text, TextSpan span, bool defines) {
                     if (kind == name.kind && text == name.name && (with_definitions || !defines))
                       places.push_back(span);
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
      places.push_back({function.name_begin, function.name_begin + function.name.size()});
    }
    collect(function);
  }
  return places;
}

std::optional<TextSpan> definition(const ProgramOutline& outline, const NameAt& name) {
  if (name.kind == NameAt::Function) {
    const FunctionSite* function = outline.function(name.name);
    if (!function) return std::nullopt;
    return TextSpan{function->name_begin, function->name_begin + function->name.size()};
  }
  if (name.kind != NameAt::Label && name.kind != NameAt::Scalar && name.kind != NameAt::Vector)
    return std::nullopt;
  // The first that the function holds, as a jump finds a label.
  std::optional<TextSpan> first;
  for (const StatementSite& site : name.function->statements) {
    each_operand(site,
                 [&](NameAt::Kind kind, const std::string& text, TextSpan span, bool defines) {
                   if (!first && defines && kind == name.kind && text == name.name) first = span;
                 });
    if (first) break;
  }
  return first;
}
