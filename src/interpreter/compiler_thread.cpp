/*
 * Hands a heap copy of the body through the C thread interface: start() frees it if a step fails,
 * otherwise enter() does once it has run.
 */
#include "interpreter/compiler_thread.hpp"

#include <cstring>
#include <memory>

namespace {

// As much as a thread has on a machine left at its defaults.
constexpr std::size_t compiler_stack_bytes = std::size_t{16} << 20;

void* enter(void* body) {
  std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(body));
  (*owned)();
  return nullptr;
}

}  // namespace

bool CompilerThread::start(std::function<void()> body, std::string& failure) {
  pthread_attr_t attributes;
  int error = ::pthread_attr_init(&attributes);
  if (error == 0) error = ::pthread_attr_setstacksize(&attributes, compiler_stack_bytes);
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  if (error == 0) error = ::pthread_create(&thread_, &attributes, enter, owned.get());
  ::pthread_attr_destroy(&attributes);
  if (error != 0) {
    failure = std::strerror(error);
    return false;
  }
  // The thread owns the body now.
  owned.release();
  running_ = true;
  return true;
}

void CompilerThread::join() {
  // Lets the destructor follow an explicit join, since joining a thread twice is undefined.
  if (!running_) return;
  ::pthread_join(thread_, nullptr);
  running_ = false;
}

void CompilerThread::run(std::function<void()> body) {
  CompilerThread thread;
  std::string failure;
  // Passed as a copy, not moved, so the body is still callable here after a failed start;
  // otherwise the destructor of `thread` does the waiting.
  if (!thread.start(body, failure)) body();
}
