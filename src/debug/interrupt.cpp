#include "debug/interrupt.hpp"

#include <atomic>
#include <csignal>

namespace {

std::atomic<RunControl*> interrupted_run{nullptr};

extern "C" void on_interrupt(int /*signal*/) {
  if (RunControl* run = interrupted_run.load()) run->request_pause();
}

void handle_interrupt(void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

PauseOnInterrupt::PauseOnInterrupt(RunControl& run, bool repeatable) {
  static_assert(std::atomic<RunControl*>::is_always_lock_free);
  interrupted_run.store(&run);
  // A session takes Ctrl-C again and again; a plain run once, then dies by the next.
  handle_interrupt(on_interrupt, SA_RESTART | (repeatable ? 0 : SA_RESETHAND));
}

PauseOnInterrupt::~PauseOnInterrupt() {
  handle_interrupt(SIG_DFL, 0);
  interrupted_run.store(nullptr);
}
