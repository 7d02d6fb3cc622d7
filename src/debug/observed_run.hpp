#pragma once

#include "debug/debug_options.hpp"

// Runs the program as tacit does, translated statement by statement and watched as the
// options ask; after the run, or after a report that ends it, adds what they ask for.
// Gives the exit status of a run that ends normally.
int run_observed(const DebugOptions& options);
