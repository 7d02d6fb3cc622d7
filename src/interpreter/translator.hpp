#pragma once

// Translation of a function's statements into the slot-addressed code the engine runs.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interpreter/translated_function.hpp"

// The first function of each name, as every call and the start of the run find it.
using FunctionIndex = std::unordered_map<std::string_view, std::uint32_t>;

FunctionIndex index_functions(const std::vector<Function>& functions);

struct TranslationOptions {
  // Fused forms execute two statements as one step, and a function's opening
  // declarations are made with its frame; tracing and counting want every statement
  // to run on its own.
  bool optimize = true;
};

// Translates once, before the function first runs. Reports nothing: every fault is
// reported by the instruction that meets it, when it executes.
TranslatedFunction translate(const Function& function, const FunctionIndex& functions,
                             TranslationOptions options);
