#pragma once

#include "debug/debug_options.hpp"

// Runs the program as tacit does, translated statement by statement and watched as the
// options ask; after the run, or after a report that ends it, adds what they ask for.
// Gives the exit status of a run that ends normally.
int run_observed(const DebugOptions& options);

// Runs the program exactly as tacit does, at its speed, watching only its reads: those
// that find no number are warned of on standard error. Gives the exit status of a run
// that ends normally.
int run_watching_input(const DebugOptions& options);
