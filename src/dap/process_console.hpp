#pragma once

#include <mutex>
#include <string>

#include "dap/client_channel.hpp"
#include "dap/program_console.hpp"
#include "dap/program_output.hpp"

// The program's console in tacit-dap: standard input from the launch's input file or a
// pipe of the lines the user types (in the debug console, or in a terminal of the client's
// through a named pipe), and standard output, taken over as the adapter starts, forwarded
// as output events.
class ProcessConsole : public ProgramConsole {
 public:
  explicit ProcessConsole(ClientChannel& client);

  std::optional<std::string> connect(std::string& program, const std::optional<std::string>& input,
                                     bool typed) override;
  std::optional<std::string> type(std::string_view line) override;
  std::variant<std::vector<std::string>, std::string> typing_terminal(
      std::string_view title) override;
  void end_typing() override;
  void flush() override { output_.forward(); }

 private:
  // On a thread of its own, as long as the terminal types: what comes through `pipe`.
  void take_typing(const std::string& folder, const std::string& pipe);
  // Gives the program `bytes`, waiting while its input is full; false once it is ended.
  bool feed(std::string_view bytes);

  ProgramOutput output_;
  std::mutex typing_;  // typed_ is written by requests and by the terminal's thread
  int typed_ = -1;     // the write end of the program's input, non-blocking, when typed
};
