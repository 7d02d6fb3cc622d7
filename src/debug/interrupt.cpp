#include "debug/interrupt.hpp"

#include <atomic>
#include <csignal>

#include "console/input.hpp"
#include "console/messages.hpp"

namespace {

std::atomic<RunControl*> interrupted_run{nullptr};
std::atomic<bool> interrupt_pending{false};

extern "C" void on_interrupt(int /*signal*/) {
  interrupt_pending.store(true);
  if (RunControl* run = interrupted_run.load()) run->request_pause();
}

void end_read_on_interrupt() {
  if (interrupt_pending.load()) fail(DebugMessage::Interrupted);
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
  static_assert(std::atomic<bool>::is_always_lock_free);
  interrupted_run.store(&run);
  // A session takes Ctrl-C again and again, once a read is done; a plain run once, in a
  // read as well, then dies by the next.
  if (!repeatable) set_interrupted_read_hook(end_read_on_interrupt);
  handle_interrupt(on_interrupt, repeatable ? SA_RESTART : SA_RESETHAND);
}

PauseOnInterrupt::~PauseOnInterrupt() {
  handle_interrupt(SIG_DFL, 0);
  set_interrupted_read_hook(nullptr);
  interrupted_run.store(nullptr);
  interrupt_pending.store(false);
}
