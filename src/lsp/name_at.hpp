#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/function_names.hpp"
#include "lsp/program_outline.hpp"

// What a place in the text names, as the checker sees it: a value's place that names no
// scalar but a vector names that vector.
struct NameAt {
  enum Kind { Nothing, Mnemonic, Function, Label, Scalar, Vector, Count, Number };
  Kind kind = Nothing;
  std::string name;       // the operand as a run uses it: spaces removed
  std::size_t begin = 0;  // where it is written
  std::size_t end = 0;
  const FunctionSite* function = nullptr;    // the block it stands in
  const StatementSite* statement = nullptr;  // none on a header
  NameReference reference;                   // for a scalar or a vector
};

// The name at `offset`, a place just after it included.
NameAt name_at(const ProgramOutline& outline, std::size_t offset);

// Every place that names the same function, label, scalar or vector as `name`, in text
// order; `with_definitions` adds the headers, labels and declarations that make them.
// A place is written to when it is made or receives a value.
struct TextSpan {
  std::size_t begin;
  std::size_t end;
  bool written = false;
};
std::vector<TextSpan> occurrences(const ProgramOutline& outline, const NameAt& name,
                                  bool with_definitions);

// Where the name is made: the function's header, the label, the first declaration.
std::optional<TextSpan> definition(const ProgramOutline& outline, const NameAt& name);
