#pragma once

#include <optional>
#include <string>

// Where a launched program's standard input comes from and its output goes. In tacit-dap
// they are the process's own streams, taken over from the protocol at launch.
class ProgramConsole {
 public:
  virtual ~ProgramConsole() = default;

  // Makes `input` (none: an empty input) the program's standard input and sets its output
  // on its way to the client; gives why the program or its input cannot be had, if so.
  // May rewrite `program`, the path the run reads.
  virtual std::optional<std::string> connect(std::string& program,
                                             const std::optional<std::string>& input) = 0;
  // Sends what the program has written so far, before an event that must come after it.
  virtual void flush() = 0;
};
