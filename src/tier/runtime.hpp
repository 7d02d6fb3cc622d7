#pragma once

// What compiled code calls: the slow paths and the console, each through the interpreter's
// own code, so that a report or a value is written exactly as the interpreter writes it.
// Compiled code names them by their symbols; runtime_functions.def lists them.
#include <cstdint>
#include <span>
#include <type_traits>

#include "interpreter/interpreter.hpp"

// The symbol of a runtime function of the list, and its name as the JIT looks it up.
#define TACIT_RUNTIME_SYMBOL(name) tacit_tier_##name
#define TACIT_RUNTIME_NAME(name) "tacit_tier_" #name

// The third column of the list.
enum class RuntimeEnding : bool { Returns, Ends };
#define TACIT_RUNTIME_ATTRIBUTES_Returns
#define TACIT_RUNTIME_ATTRIBUTES_Ends [[noreturn]]

extern "C" {
#define RUNTIME_FUNCTION(name, signature, ending) \
  TACIT_RUNTIME_ATTRIBUTES_##ending std::type_identity_t<signature> TACIT_RUNTIME_SYMBOL(name);
#include "tier/runtime_functions.def"
}
#undef TACIT_RUNTIME_ATTRIBUTES_Returns
#undef TACIT_RUNTIME_ATTRIBUTES_Ends

struct RuntimeSymbol {
  const char* name;
  void* address;
};
// Every function of the list, for the JIT to resolve.
std::span<const RuntimeSymbol> runtime_symbols();
