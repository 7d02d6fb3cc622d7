#include "check/function_names.hpp"

#include "program/parameter_name.hpp"

FunctionNames::FunctionNames(const Function& function) {
  for (std::uint32_t i = 0; i < function.statements.size(); ++i) {
    add(i, function.statements[i].type, function.statements[i].operand1);
  }
}

void FunctionNames::add(std::uint32_t index, StmtType type, std::string_view first_operand) {
  if (type == StmtType::DeclareScalar) scalars_.try_emplace(std::string(first_operand), index);
  if (type == StmtType::DeclareVector) vectors_.try_emplace(std::string(first_operand), index);
}

std::optional<std::uint32_t> FunctionNames::first(const FirstDeclarations& names,
                                                  std::string_view name) {
  // Keys are looked up by a copy: the maps are small next to the text they come from.
  auto found = names.find(std::string(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

NameReference FunctionNames::refer(OperandRole role, std::string_view name) const {
  if (role == OperandRole::VectorName) {
    auto declared = first(vectors_, name);
    return {declared ? NameReference::Vector : NameReference::Undeclared, declared};
  }
  if (auto declared = first(scalars_, name)) return {NameReference::Scalar, declared};
  // A declared $k is a scalar like any other; undeclared, the call binds it.
  if (parameter_number(name)) return {NameReference::Parameter, std::nullopt};
  // Only a value is read from a vector by mistake; a destination names a scalar to make.
  if (role == OperandRole::Value) {
    if (auto declared = first(vectors_, name)) return {NameReference::VectorAsValue, declared};
  }
  return {NameReference::Undeclared, std::nullopt};
}
