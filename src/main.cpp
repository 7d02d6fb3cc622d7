#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

#include "console/messages.hpp"
#include "interpreter/interpreter.hpp"

int main(int argc, char** argv) {
  if (argc < 2) fail(Message::Usage);
  // Loading builds large arrays by doubling; memory freed on the way is kept for the
  // next ones instead of being handed back to the system and faulted in again.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  try {
    Interpreter interpreter{std::string(argv[1])};
    interpreter.interpret();
  } catch (const std::bad_alloc&) {
    fail(Message::OutOfMemory);
  }
  return 0;
}
