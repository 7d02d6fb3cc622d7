#include <cstdlib>

#include "console/messages.hpp"
#include "interpreter/allocator_tuning.hpp"
#include "library/program_run.hpp"

int main(int argc, char** argv) {
  if (argc < 2) fail(Message::Usage);
  tune_allocator();
  run_program(load_program_file(argv[1]), {}, default_engine_options(),
              [](Interpreter& interpreter) {
                interpreter.interpret();
                // At once, as after a report, and before the interpreter's teardown, which
                // would wait for a function still compiling; all output is written already.
                std::_Exit(0);
              });
}
