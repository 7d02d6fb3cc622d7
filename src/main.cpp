#include <cstdlib>
#include <new>
#include <string>

#include "console/messages.hpp"
#include "interpreter/allocator_tuning.hpp"
#include "interpreter/interpreter.hpp"

int main(int argc, char** argv) {
  if (argc < 2) fail(Message::Usage);
  tune_allocator();
  try {
    Interpreter interpreter{std::string(argv[1]), {}, default_engine_options()};
    interpreter.interpret();
    // At once, as after a report, and before the interpreter's teardown, which would wait
    // for a function still compiling; all output is written already.
    std::_Exit(0);
  } catch (const std::bad_alloc&) {
    fail(Message::OutOfMemory);
  }
}
