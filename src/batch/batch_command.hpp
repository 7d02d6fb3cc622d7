#pragma once

#include <ostream>

#include "batch/batch_options.hpp"
#include "batch/program_runner.hpp"

// tacit-test once its command line is read: finds the cases and programs, runs them, writes
// the reports; returns the exit status (0 every case passed, 1 some failed, 2 when the
// cases, the programs or a report's file cannot be used).
int run_tacit_test(const BatchOptions& options, const RunnerMaker& maker, std::ostream& out,
                   std::ostream& errors);
