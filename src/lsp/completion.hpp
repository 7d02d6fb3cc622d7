#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// What may be written at `offset`: a mnemonic at the start of a line, a label of the
// function in a jump, a function in a call, a declared name where the statement wants one.
nlohmann::json completion(const Document& document, const ProgramOutline& outline,
                          std::size_t offset, PositionEncoding encoding);
