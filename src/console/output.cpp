#include "console/output.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "console/messages.hpp"

namespace {

// Exit status of a process whose reader went away, as the shell reports a broken pipe.
constexpr int broken_pipe_status = 141;

// False when the system refused the bytes; errno then says why.
bool write_fully(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Out of line, so that the write of every value stays as short as it was.
[[noreturn]] [[gnu::cold]] void end_at_write_error(int error) {
  // Nobody reads any more (a closed pipe): end quietly, as other command-line tools do.
  if (error == EPIPE) std::_Exit(broken_pipe_status);
  // Output lost otherwise (a full disk, a closed descriptor) must not pass for a fault
  // of the program, nor for a run that went well.
  fail(Message::WriteError, {std::strerror(error)});
}

HeldTextWriter held_text_writer = nullptr;

void write_held_text_first() {
  if (held_text_writer != nullptr) held_text_writer();
}

}  // namespace

void Output::write_value(std::int64_t value) {
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
  *end++ = '\n';
  write_text(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void Output::write_text(std::string_view text) {
  write_held_text_first();
  if (!write_fully(fd_, text)) end_at_write_error(errno);
}

Output& standard_output() {
  static Output output(STDOUT_FILENO);
  return output;
}

void write_to_standard_error(std::string_view text) {
  write_held_text_first();
  write_held_text(text);
}

bool standard_streams_share_a_terminal() {
  struct stat output {
  }, error{};
  if (::isatty(STDOUT_FILENO) != 1 || ::isatty(STDERR_FILENO) != 1) return false;
  if (::fstat(STDOUT_FILENO, &output) != 0 || ::fstat(STDERR_FILENO, &error) != 0) return false;
  return output.st_rdev == error.st_rdev;
}

void set_held_text_writer(HeldTextWriter writer) { held_text_writer = writer; }

void write_held_text(std::string_view text) {
  // A failure here has nowhere to be reported.
  (void)write_fully(STDERR_FILENO, text);
}
