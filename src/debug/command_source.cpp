#include "debug/command_source.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <editline/readline.h>

#include "console/messages.hpp"

CommandSource::CommandSource(const std::optional<std::string>& file, bool terminal) {
  if (file) {
    file_ = std::fopen(file->c_str(), "r");
    if (file_ == nullptr) fail(Message::CannotReadCommands, {*file, std::strerror(errno)});
  }
  if (!terminal) return;
  terminal_ = std::fopen("/dev/tty", "r");
  if (terminal_ == nullptr) fail(Message::NoTerminal, {std::strerror(errno)});
  // Ctrl-C belongs to the debugger (it stops the program), and so does the prompt's
  // stream: standard output is the program's.
  rl_catch_signals = 0;
  rl_instream = terminal_;
  rl_outstream = stderr;
}

CommandSource::~CommandSource() {
  if (file_ != nullptr) std::fclose(file_);
  if (terminal_ != nullptr) std::fclose(terminal_);
}

std::optional<CommandSource::Line> CommandSource::next() {
  if (file_ != nullptr) {
    std::string line;
    int c;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c != EOF || !line.empty()) {
      warn(Message::CommandEcho, {line});
      return Line{line, false};
    }
    std::fclose(file_);
    file_ = nullptr;
  }
  if (terminal_ == nullptr) return std::nullopt;
  char* typed = readline(compose(Message::CommandEcho, {""}).c_str());
  if (typed == nullptr) return std::nullopt;
  std::string line(typed);
  std::free(typed);
  if (!line.empty()) add_history(line.c_str());
  return Line{line, true};
}
