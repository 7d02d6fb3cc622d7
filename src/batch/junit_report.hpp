#pragma once

#include <ostream>

#include "batch/batch_report.hpp"

// JUnit XML, as CI dashboards read it: a <testsuite> per program, a <testcase> per case;
// a failing run is a <failure>, a case or program that could not be run an <error>, the
// type attribute the verdict's name and the text the diff.
void write_junit_report(std::ostream& out, const BatchReport& report);
