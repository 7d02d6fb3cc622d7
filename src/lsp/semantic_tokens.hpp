#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// The kinds of word the server marks, as the protocol's legend lists them: themes colour
// functions, labels, scalars (variables), vectors (variables marked `vector`), the call's
// arguments `$k` (parameters) and numbers, and the mnemonics by family, the ones that
// declare, move data in or out or steer the run as keywords, the ones that compute as
// operators.
nlohmann::json semantic_tokens_legend();

// The marked words of the text, in the protocol's relative encoding, five numbers a word:
// all of them, or those of the lines from `from` to `to`, the part an editor shows.
std::vector<std::uint32_t> semantic_tokens(const Document& document, const ProgramOutline& outline,
                                           PositionEncoding encoding, std::size_t from = 0,
                                           std::size_t to = std::string::npos);

// What turns the tokens `before` into `after`: one edit of the numbers between the parts
// they share at the front and at the back, or none. An edit of a large text changes a few
// words, and so sends a few numbers, not all of them again.
nlohmann::json semantic_tokens_edits(const std::vector<std::uint32_t>& before,
                                     const std::vector<std::uint32_t>& after);
