#pragma once

#include "debug/run_control.hpp"

// Ctrl-C asks `run` to pause at its next statement, for as long as this lives. A second
// Ctrl-C, before the run has taken the first, ends the process as without it: a run
// blocked in a read takes a request only once the read is done.
class PauseOnInterrupt {
 public:
  explicit PauseOnInterrupt(RunControl& run, bool repeatable);
  PauseOnInterrupt(const PauseOnInterrupt&) = delete;
  PauseOnInterrupt& operator=(const PauseOnInterrupt&) = delete;
  ~PauseOnInterrupt();
};
