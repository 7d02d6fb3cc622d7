#pragma once

#include "debug/run_control.hpp"

// Ctrl-C asks `run` to pause at its next statement, for as long as this lives. A session
// (repeatable) takes it once a read is done; a plain run ends with DebugMessage::Interrupted
// also in a read, which may wait for ever. A second Ctrl-C, before the run has taken the
// first, ends the process as without it.
class PauseOnInterrupt {
 public:
  explicit PauseOnInterrupt(RunControl& run, bool repeatable);
  PauseOnInterrupt(const PauseOnInterrupt&) = delete;
  PauseOnInterrupt& operator=(const PauseOnInterrupt&) = delete;
  ~PauseOnInterrupt();
};
