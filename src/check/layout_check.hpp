#pragma once

#include <string_view>
#include <vector>

#include "check/check_findings.hpp"
#include "check/program_lines.hpp"
#include "program/function.hpp"

// Reads the program text as a run does and notes where its layout makes the reader take
// it otherwise than its writer most likely meant: lines ending in a carriage return,
// stray words, bodies ended by an empty line before more statements, blocks left without
// an end line, and functions named twice. Gives the functions as the loader does, an
// empty nameless one for each stray word.
std::vector<Function> read_checking_layout(const ProgramLines& lines, std::string_view text,
                                           Findings& findings);
