#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Where a launched program's standard input comes from and its output goes. In tacit-dap
// they are the process's own streams, taken over from the protocol at launch.
class ProgramConsole {
 public:
  virtual ~ProgramConsole() = default;

  // Makes `input` (none: an empty input, or with `typed` the lines given to type()) the
  // program's standard input and sets its output on its way to the client; gives why the
  // program or its input cannot be had, if so. May rewrite `program`, the path the run reads.
  virtual std::optional<std::string> connect(std::string& program,
                                             const std::optional<std::string>& input,
                                             bool typed) = 0;
  // Gives the program `line` and a newline to read, or the reason it cannot.
  virtual std::optional<std::string> type(std::string_view line) = 0;
  // Once connected with `typed`: the command a terminal runs so that what is typed in it
  // is the program's input, as type() gives it, its end the input's; or why there is none.
  virtual std::variant<std::vector<std::string>, std::string> typing_terminal(
      std::string_view title) = 0;
  // Ends typed input, so that a read waiting for a line meets the end of input.
  virtual void end_typing() = 0;
  // Sends what the program has written so far, before an event that must come after it.
  virtual void flush() = 0;
};
