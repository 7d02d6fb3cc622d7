// tacit-debug: the run of tacit, with the options that help find faults in a program.
#include <new>

#include "check/check_files.hpp"
#include "console/messages.hpp"
#include "debug/code_listing.hpp"
#include "debug/command_line.hpp"
#include "debug/debug_options.hpp"
#include "debug/ir_listing.hpp"
#include "debug/observed_run.hpp"
#include "debug/tier_run.hpp"
#include "interpreter/allocator_tuning.hpp"

// The order of the tests decides when several options are given: checking comes before listing,
// and listing before any run.
int main(int argc, char** argv) {
  DebugOptions options = parse_debug_options(argc, argv);
  tune_allocator();
  try {
    if (options.check) return check_program_files(options.check_files, options.check_settings);
    if (options.listing == ListingKind::Code) return list_program_file(options.program);
    if (options.listing == ListingKind::Ir) return list_program_ir(options.program);
    // A command file starts a session even without the interactive option.
    if (options.interactive || options.command_file) return run_interactive(options);
    // Its result is not returned: if the call comes back, one of the runs below follows.
    if (options.runs_tier()) run_with_tier(options);
    if (options.observe_run()) return run_observed(options);
    return run_watching_input(options);
  } catch (const std::bad_alloc&) {
    // Reached only after the locals of the failed call are destroyed, so runs whose hooks report
    // on such locals catch this themselves.
    fail(Message::OutOfMemory);
  }
}
