#pragma once

#include "debug/debug_options.hpp"

// A run of the compiling tier, watched by nothing: compiled code counts no statements and
// tells of no read. With --stats it says, after the run or after a report that ends it,
// whether the tier was loaded, from where or why not, what was compiled, with which passes
// and in what time, what was not and why, and the run time. Ends the process when the run
// ends, without waiting for a compile that nothing would use.
[[noreturn]] void run_with_tier(const DebugOptions& options);
