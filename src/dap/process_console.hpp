#pragma once

#include "dap/client_channel.hpp"
#include "dap/program_console.hpp"
#include "dap/program_output.hpp"

// The program's console in tacit-dap: standard input from the launch's input file, and
// standard output, taken over as the adapter starts, forwarded as output events.
class ProcessConsole : public ProgramConsole {
 public:
  explicit ProcessConsole(ClientChannel& client);

  std::optional<std::string> connect(std::string& program,
                                     const std::optional<std::string>& input) override;
  void flush() override { output_.forward(); }

 private:
  ProgramOutput output_;
};
