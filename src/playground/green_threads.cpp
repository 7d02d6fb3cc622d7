// The debug session runs its program on a thread of its own, which a page cannot have
// without cross-origin isolation. In the debugger's module that thread is a fiber instead
// (Emscripten's, on Asyncify): the link wraps the few pthread calls of std::thread and
// std::condition_variable (-Wl,--wrap=...), so that waiting on a condition hands the
// turn to the other side. The front end, called from JavaScript, and the program thus
// take turns, as the session's locking lets them; the mutexes are the library's no-ops.
#include <emscripten/fiber.h>
#include <pthread.h>

#include <cstddef>
#include <memory>

namespace {

// Room for the program's C stack (its frames live on the interpreter's own stack) and for
// what Asyncify keeps of a suspended side's calls.
constexpr std::size_t program_stack_bytes = std::size_t{1} << 20;
constexpr std::size_t saved_calls_bytes = std::size_t{1} << 20;

struct Fibers {
  emscripten_fiber_t front{};
  emscripten_fiber_t program{};
  std::unique_ptr<char[]> program_stack = std::make_unique<char[]>(program_stack_bytes);
  std::unique_ptr<char[]> program_calls = std::make_unique<char[]>(saved_calls_bytes);
  std::unique_ptr<char[]> front_calls = std::make_unique<char[]>(saved_calls_bytes);
  void* (*routine)(void*) = nullptr;
  void* argument = nullptr;
  bool on_program = false;
  bool program_done = true;
};

Fibers& fibers() {
  static Fibers instance;
  return instance;
}

void to_program() {
  Fibers& f = fibers();
  f.on_program = true;
  emscripten_fiber_swap(&f.front, &f.program);
}

void to_front() {
  Fibers& f = fibers();
  f.on_program = false;
  emscripten_fiber_swap(&f.program, &f.front);
}

void program_entry(void* /*unused*/) {
  Fibers& f = fibers();
  f.routine(f.argument);
  f.program_done = true;
  to_front();
}

}  // namespace

extern "C" {

// One program thread at a time, which is all a session makes.
int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* /*attributes*/,
                          void* (*routine)(void*), void* argument) {
  Fibers& f = fibers();
  f.routine = routine;
  f.argument = argument;
  f.program_done = false;
  emscripten_fiber_init(&f.program, program_entry, nullptr, f.program_stack.get(),
                        program_stack_bytes, f.program_calls.get(), saved_calls_bytes);
  emscripten_fiber_init_from_current_context(&f.front, f.front_calls.get(), saved_calls_bytes);
  *thread = reinterpret_cast<pthread_t>(&f.program);
  return 0;
}

// A wait gives the other side its turn; the caller tests its condition again on return.
int __wrap_pthread_cond_wait(pthread_cond_t* /*condition*/, pthread_mutex_t* /*mutex*/) {
  Fibers& f = fibers();
  if (f.on_program) {
    to_front();
  } else if (!f.program_done) {
    to_program();
  }
  return 0;
}

int __wrap_pthread_join(pthread_t /*thread*/, void** /*result*/) {
  while (!fibers().program_done) to_program();
  return 0;
}

}  // extern "C"
