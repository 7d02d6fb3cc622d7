// tacit-debug: the run of tacit, with the options that help find faults in a program.
#include <malloc.h>
#include <new>

#include "console/messages.hpp"
#include "debug/debug_options.hpp"
#include "debug/observed_run.hpp"
#include "debug/program_check.hpp"
#include "interpreter/interpreter.hpp"

int main(int argc, char** argv) {
  DebugOptions options = parse_debug_options(argc, argv);
  // Memory kept for reuse as tacit keeps it, so that a run without options is tacit's.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  try {
    if (options.check) return check_program(options.program);
    if (options.observe_run()) return run_observed(options);
    Interpreter interpreter{options.program};
    interpreter.interpret();
  } catch (const std::bad_alloc&) {
    fail(Message::OutOfMemory);
  }
  return 0;
}
