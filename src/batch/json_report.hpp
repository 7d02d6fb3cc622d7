#pragma once

#include <ostream>

#include "batch/batch_report.hpp"

// JSON lines: one object per case (per program and case, graded), in the order of the
// suite: program, case, verdict, passed, detail, diff (its lines), status,
// expected_status, limit and message (null when none), statements, calls, deepest,
// seconds.
void write_json_report(std::ostream& out, const BatchReport& report);
