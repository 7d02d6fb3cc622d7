#pragma once

#include <ostream>

#include "batch/batch_report.hpp"

// TAP version 13: a test point per case (per program and case, graded), the failure's
// lines as comments after its point, then the grade table and the summary as comments.
void write_tap_report(std::ostream& out, const BatchReport& report);
