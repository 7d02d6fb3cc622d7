#pragma once

#include <mutex>

#include "dap/client_channel.hpp"

// The program's standard output, turned into output events. The program writes to a pipe
// in place of standard output; a thread forwards what arrives, and a stop or the end of the
// run forwards what is left first, so that the client sees the output before the stop.
class ProgramOutput {
 public:
  // Takes over standard output (the protocol must be elsewhere by then) and starts the
  // thread, which lasts as long as the process.
  explicit ProgramOutput(ClientChannel& client);
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;

  // Everything the program has written so far, sent; false once the pipe has no writer.
  bool forward();

 private:
  void forward_while_open();

  ClientChannel& client_;
  int pipe_ = -1;  // the read end, non-blocking
  std::mutex mutex_;
};
