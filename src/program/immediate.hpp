#pragma once

#include <string_view>

// Whether an operand read as a value is an immediate: digits only, and so the empty
// operand too. Any other character (a sign, a blank, `$`) makes it a name.
inline bool is_immediate(std::string_view operand) {
  return operand.find_first_not_of("0123456789") == std::string_view::npos;
}
