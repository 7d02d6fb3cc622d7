/*
 * Finds what name stands at an offset, and from that name the other places that mention it or the
 * one that makes it. name_at fills a NameAt, which occurrences and definition take as their
 * starting point; its kind tells which of the other fields may be read. All three read statements
 * through each_operand, so they agree on where an operand lies and what it is.
 */
#include "lsp/name_at.hpp"

#include <optional>

#include "lsp/named_operands.hpp"

NameAt name_at(const ProgramOutline& outline, std::size_t offset) {
  NameAt found;
  const FunctionSite* function = outline.function_at(offset);
  if (!function) return found;
  found.function = function;
  // The end is included, so a cursor right behind the name still finds it: a name of 4 bytes at 9
  // matches offsets 9 to 13.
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
  // The layout counts from the start of the line, while the operand spans below count from the
  // start of the document and are compared with offset itself.
  const std::size_t column = offset - site->line_begin;
  if (layout.type && column >= layout.mnemonic.begin && column <= layout.mnemonic.end) {
    found.kind = NameAt::Mnemonic;
    found.name =
        site->line.substr(layout.mnemonic.begin, layout.mnemonic.end - layout.mnemonic.begin);
    found.begin = site->line_begin + layout.mnemonic.begin;
    found.end = site->line_begin + layout.mnemonic.end;
    return found;
  }
  each_operand(function->names(), *site, [&](const NamedOperand& operand) {
    // The first match wins: where two spans both take in the offset, the earlier operand is kept.
    // Numbers are passed over and leave the kind at Nothing.
    if (offset < operand.span.begin || offset > operand.span.end || found.kind != NameAt::Nothing ||
        operand.kind == NameAt::Number)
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
  // Also protects the use of name.function below, which name_at leaves unset when the offset is in
  // no function.
  if (name.kind == NameAt::Nothing || name.kind == NameAt::Mnemonic || name.kind == NameAt::Count ||
      name.kind == NameAt::Number)
    return places;
  auto collect = [&](const FunctionSite& function) {
    const FunctionNames names = function.names();
    for (const StatementSite& site : function.statements) {
      each_operand(names, site, [&](const NamedOperand& operand) {
        // Kind and text must both agree, so a label and a function of the same name are kept
        // apart.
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
    // The name in a header is not an operand of a statement, so collect would miss it.
    if (with_definitions && function.name == name.name) {
      places.push_back({function.name_begin, function.name_begin + function.name.size(), true});
    }
    collect(function);
  }
  return places;
}

// Works in two steps for names inside a function: first the index of the statement that makes the
// name, then the span of the defining operand in it.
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
  // Undeclared names end here, and so do kinds that nothing defines, before name.function is read.
  if (!statement) return std::nullopt;
  std::optional<TextSpan> made;
  each_operand(name.function->names(), name.function->statements[*statement],
               [&](const NamedOperand& operand) {
                 if (!made && operand.defines) made = operand.span;
               });
  return made;
}
