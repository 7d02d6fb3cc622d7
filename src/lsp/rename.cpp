/*
 * Decides whether a name may change and lists the places to rewrite. rename_places first rules out
 * kinds that have no name of their own, then asks refusal for a clash or an unreadable spelling,
 * and collects the places only when there is none. It returns spans and leaves the text as it is.
 */
#include "lsp/rename.hpp"

#include "program/immediate.hpp"
#include "program/parameter_name.hpp"

bool renameable(const NameAt& name) {
  switch (name.kind) {
    case NameAt::Function:
    case NameAt::Label:
    case NameAt::Vector: return true;
    // A $k that a declaration makes a scalar does not refer to a parameter, and so can be renamed.
    case NameAt::Scalar: return name.reference.kind != NameReference::Parameter;
    case NameAt::Nothing:
    case NameAt::Mnemonic:
    case NameAt::Count:
    case NameAt::Number: break;
  }
  return false;
}

namespace {

// Built by appending: gcc's overlap warning misfires on a chain of + here.
std::string quoted(std::string_view name) {
  std::string text = "'";
  text += name;
  text += '\'';
  return text;
}

// Why `new_name` cannot stand where `name` does; empty when it can.
std::string refusal(const ProgramOutline& outline, const NameAt& name, std::string_view new_name) {
  if (new_name.empty()) return "a name cannot be empty";
  // A blank would end the word; a comma would end the operand.
  if (new_name.find_first_of(" \t\r\n,") != std::string_view::npos)
    return quoted(new_name) + " holds a blank or a comma, which would end the name";
  const bool variable = name.kind == NameAt::Scalar || name.kind == NameAt::Vector;
  // These two tests are for scalars and vectors alone, since their names can stand where a value
  // is read, and there a number or a $k would win.
  if (variable && is_immediate(new_name)) return quoted(new_name) + " would be read as a number";
  if (variable && parameter_number(new_name))
    return quoted(new_name) + " would name an argument of the call";
  // Needs the block the name stands in, so name.function must not be null here.
  const std::string in_function = " in function " + name.function->name;
  switch (name.kind) {
    case NameAt::Function:
      if (outline.function(new_name)) return "a function " + quoted(new_name) + " exists";
      break;
    case NameAt::Label:
      for (const StatementSite& site : name.function->statements) {
        if (site.type == StmtType::Label && site.statement().operand1 == new_name)
          return "a label " + quoted(new_name) + " exists" + in_function;
      }
      break;
    case NameAt::Scalar:
    case NameAt::Vector: {
      const FunctionNames names = name.function->names();
      // Both kinds are looked up whichever is renamed: a scalar may not take a vector's name, nor
      // a vector a scalar's.
      if (names.refer(OperandRole::ScalarName, new_name).kind == NameReference::Scalar)
        return "a scalar " + quoted(new_name) + " exists" + in_function;
      if (names.refer(OperandRole::VectorName, new_name).kind == NameReference::Vector)
        return "a vector " + quoted(new_name) + " exists" + in_function;
      break;
    }
    case NameAt::Nothing:
    case NameAt::Mnemonic:
    case NameAt::Count:
    case NameAt::Number: break;
  }
  return {};
}

}  // namespace

Rename rename_places(const ProgramOutline& outline, const NameAt& name, std::string_view new_name) {
  if (!renameable(name))
    return {{}, "only a function, a label, a scalar or a vector can be renamed"};
  // The same name is no error and changes nothing. Tested before refusal, which would otherwise
  // find the name itself and report that it exists.
  if (new_name == name.name) return {};
  Rename rename{{}, refusal(outline, name, new_name)};
  // Headers, labels and declarations are included, so that uses and definitions change together.
  if (rename.refusal.empty()) rename.places = occurrences(outline, name, true);
  return rename;
}
