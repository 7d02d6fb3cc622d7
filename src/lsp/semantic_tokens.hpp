#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// The kinds of word the server marks, as the protocol's legend lists them: themes colour
// functions, labels, scalars (variables), vectors (variables marked `vector`), the call's
// arguments `$k` (parameters) and numbers, and the mnemonics by family, the ones that
// declare, move data in or out or steer the run as keywords, the ones that compute as
// operators.
nlohmann::json semantic_tokens_legend();

// Every marked word of the text, in the protocol's relative encoding.
nlohmann::json semantic_tokens(const Document& document, const ProgramOutline& outline,
                               PositionEncoding encoding);
