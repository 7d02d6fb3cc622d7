#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "lsp/program_outline.hpp"

// On a call, or on a param whose call the text shows: what the callee reads of its
// arguments, and whether it gives back a value on every path; the param's own $k active.
nlohmann::json signature_help(const ProgramOutline& outline, std::size_t offset);
