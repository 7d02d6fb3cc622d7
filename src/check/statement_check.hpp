#pragma once

#include <vector>

#include "check/check_findings.hpp"
#include "check/program_lines.hpp"
#include "program/function.hpp"

// Holds each statement of `functions` on its own against its function and the file:
// unknown mnemonics and lines of blanks, operand counts, values that are empty or too
// large, sizes, divisions by zero, element positions past a vector's size, jumps to labels
// the function lacks, calls of functions the file does not define.
void check_statements(const std::vector<Function>& functions, const ProgramLines& lines,
                      Findings& findings);
