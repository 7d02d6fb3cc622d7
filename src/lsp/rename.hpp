#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/name_at.hpp"

// Whether the name can take another: a function, a label, a declared or undeclared
// scalar, a vector. A $k that no statement declares is the call's k-th argument: its
// name is its place, so it keeps it.
bool renameable(const NameAt& name);

// The places that become `new_name`, or why none may: a name the reader would not read
// back as one word, or one that the block already gives something else, so that the
// program after the rename means what it meant.
struct Rename {
  std::vector<TextSpan> places;
  std::string refusal;  // empty when the rename may go ahead
};
Rename rename_places(const ProgramOutline& outline, const NameAt& name, std::string_view new_name);
