#pragma once

#include <vector>

#include "check/check_findings.hpp"
#include "check/program_lines.hpp"
#include "program/function.hpp"

// Follows the paths of each function from its entry and holds the calls against their
// callees: a name that no path declares before a use is an error, one that some path
// leaves undeclared a warning, and so for each $k against the arguments that the calls
// of its function pass; a vector used as a value; a result name that cannot receive the
// callee's value, or a callee that can end without one; too few or too many arguments;
// no main.
void check_flow(const std::vector<Function>& functions, const ProgramLines& lines,
                Findings& findings);
