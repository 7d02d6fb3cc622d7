/*
 * Hands out the debugger's commands one line at a time, draining the command file before it turns
 * to the line editor on the terminal. Both sources are opened in the constructor, so one that
 * cannot be opened is reported before the first command is asked for. A source that is absent or
 * used up shows as a null file_ or an empty editor_, and next() decides by these alone. Each line
 * goes out with a flag that tells whether it was typed.
 */
#include "debug/command_source.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "debug/debug_messages.hpp"

CommandSource::CommandSource(const std::optional<std::string>& file, bool terminal) {
  if (file) {
    file_ = std::fopen(file->c_str(), "r");
    // A directory opens, and fails only at its first read, which would end the session
    // as if the file were empty.
    struct stat status = {};
    if (file_ != nullptr && fstat(fileno(file_), &status) == 0 && S_ISDIR(status.st_mode)) {
      std::fclose(file_);
      file_ = nullptr;
      // Set by hand, because fstat succeeded and fclose may have changed errno; the report below
      // takes its reason from errno and would otherwise name the wrong one.
      errno = EISDIR;
    }
    if (file_ == nullptr) fail(DebugMessage::CannotReadCommands, {*file, std::strerror(errno)});
  }
  if (!terminal) return;
  // The controlling terminal is opened by name, so commands can still be typed when standard input
  // is redirected: in "tacit-debug -i prog < data", data stays whole for the program.
  terminal_ = std::fopen("/dev/tty", "r");
  if (terminal_ == nullptr) fail(DebugMessage::NoTerminal, {std::strerror(errno)});
  // The editor works on terminal_, so it can be made only once the stream is open. Without a
  // terminal editor_ stays empty, which ends next() after the file and makes complete_with() do
  // nothing.
  editor_.emplace(terminal_);
}

CommandSource::~CommandSource() {
  // The editor goes before its stream. Left to the implicit destruction of members, it would go
  // after this body, when the terminal_ it was given is already closed.
  editor_.reset();
  if (file_ != nullptr) std::fclose(file_);
  if (terminal_ != nullptr) std::fclose(terminal_);
}

std::optional<CommandSource::Line> CommandSource::next() {
  if (file_ != nullptr) {
    if (std::optional<std::string> line = read_line(file_)) {
      // A line from the file appears nowhere by itself, so it is written behind the prompt, as it
      // would look if typed. This must come before the move below, which empties the string.
      warn(DebugMessage::CommandEcho, {*line});
      return Line{std::move(*line), false};
    }
    // The file is at its end. Clearing the pointer sends later calls straight to the terminal and
    // keeps the destructor from closing the stream a second time.
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!editor_) return std::nullopt;
  // The prompt is composed from the same message as the echo above, so typed commands and those
  // from the file line up in the session's output.
  std::optional<std::string> typed = editor_->read(compose(DebugMessage::CommandEcho, {""}));
  // The end of typed input is not remembered: editor_ stays in place, so another call to next()
  // would prompt again. The caller has to stop at the first empty result.
  if (!typed) {
    warn(DebugMessage::EndOfTypedCommands);
    return std::nullopt;
  }
  return Line{std::move(*typed), true};
}
