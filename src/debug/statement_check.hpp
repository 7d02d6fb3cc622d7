#pragma once

#include <vector>

#include "debug/check_findings.hpp"
#include "debug/program_lines.hpp"
#include "program/function.hpp"

// Notes each statement of `functions` that a run could trip on: an unknown mnemonic, a
// wrong number of operands, a jump to a label its function lacks, a call of a function
// the file does not define, and a name that its function never declares.
void check_statements(const std::vector<Function>& functions, const ProgramLines& lines,
                      Findings& findings);
