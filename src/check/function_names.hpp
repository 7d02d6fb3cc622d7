#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "program/function.hpp"
#include "program/instruction_set.hpp"

// What a name written as an operand stands for, as the checker holds its uses: the
// language server's hover, definition and rename follow the same rules, so that what
// they say of a word matches the diagnostic on it.
struct NameReference {
  enum Kind {
    Scalar,         // a scalar the function declares
    Parameter,      // $k, declared by no statement: the call's k-th argument
    VectorAsValue,  // a value's place naming no scalar but a vector (a fault)
    Vector,         // a vector's place
    Undeclared,     // neither
  };
  Kind kind = Undeclared;
  // The function's first statement that declares it, by index; none for the undeclared
  // and for parameters.
  std::optional<std::uint32_t> declaration;
};

// The scalars and vectors one function declares, with the first declaration of each.
class FunctionNames {
 public:
  FunctionNames() = default;
  explicit FunctionNames(const Function& function);

  // Statement `index` of the function; the statements come in order.
  void add(std::uint32_t index, StmtType type, std::string_view first_operand);

  // The name `name` written where `role` is wanted.
  NameReference refer(OperandRole role, std::string_view name) const;

 private:
  using FirstDeclarations = std::unordered_map<std::string, std::uint32_t>;
  static std::optional<std::uint32_t> first(const FirstDeclarations& names, std::string_view name);
  FirstDeclarations scalars_;
  FirstDeclarations vectors_;
};
