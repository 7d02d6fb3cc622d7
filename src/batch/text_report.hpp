#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_report.hpp"

// What tacit-test writes on standard output without --tap: a line per failing case (or,
// graded, the grade table) and the summary.
void write_text_report(std::ostream& out, const BatchReport& report);

// The grade table of --programs, one row per program: its name, passed/total, the score
// in whole percent (rounded down, so that only a program that passed every case has
// 100%), and why a program did not run.
std::vector<std::string> grade_table(const BatchReport& report);
