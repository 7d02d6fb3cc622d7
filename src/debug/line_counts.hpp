#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/program_lines.hpp"
#include "debug/run_statistics.hpp"
#include "program/function.hpp"

// The program file with each line's execution count in the text form of gcov, which
// coverage viewers read: "COUNT:LINE:SOURCE", the count right-aligned in 9 columns and
// the line number in 5, "#####" for a statement never run and "-" for a line that is no
// statement (a label is none: a place, not a step), after two header lines of line 0.
// A conditional jump's line is followed by gcov's branch lines in its counts form:
// "branch  0 taken N" for the jumps, "branch  1 taken M (fallthrough)" for the way on,
// or "branch  0 never executed" and "branch  1 never executed".
std::string gcov_text(std::string_view source_name, const ProgramLines& lines,
                      const std::vector<Function>& functions, const RunStatistics& statistics);
