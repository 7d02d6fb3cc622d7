#pragma once

#include "debug/debug_options.hpp"

// tacit-debug -i and -x: a command line over a DebugSession, with gdb's commands and
// habits, on standard error. Gives the exit status: the program's when it ended, else 0.
int run_interactive(const DebugOptions& options);
