#pragma once

#include "dap/client_channel.hpp"
#include "dap/program_console.hpp"
#include "dap/program_output.hpp"

// The program's console in tacit-dap: standard input from the launch's input file or a
// pipe of the lines the user types, and standard output, taken over as the adapter starts,
// forwarded as output events.
class ProcessConsole : public ProgramConsole {
 public:
  explicit ProcessConsole(ClientChannel& client);

  std::optional<std::string> connect(std::string& program, const std::optional<std::string>& input,
                                     bool typed) override;
  std::optional<std::string> type(std::string_view line) override;
  void end_typing() override;
  void flush() override { output_.forward(); }

 private:
  ProgramOutput output_;
  int typed_ = -1;  // the write end of the program's input, non-blocking, when typed
};
