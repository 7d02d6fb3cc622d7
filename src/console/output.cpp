#include "console/output.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Constant-initialised, so that reaching this thread's output costs a load and no check.
constinit Output process_output(STDOUT_FILENO);
constinit thread_local Output* current_output = &process_output;
constinit thread_local Output* current_errors = nullptr;

void write_held_text_first() {
  if (held_text_writer != nullptr) held_text_writer();
}

}  // namespace

// Inline in both writes, so that the write of a value stays one call of the system.
inline void Output::deliver(std::string_view text) {
  if (text_ != nullptr) [[unlikely]] {
    keep(text);
    return;
  }
  write_held_text_first();
  if (!write_fully(fd_, text)) end_at_write_error(errno);
}

void Output::write_value(std::int64_t value) {
  char line[24];
  char* end = std::to_chars(line, line + sizeof line - 1, value).ptr;
  *end++ = '\n';
  deliver(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void Output::write_text(std::string_view text) { deliver(text); }

void Output::keep(std::string_view text) {
  const std::uint64_t room = cap_ - std::min<std::uint64_t>(cap_, text_->size());
  if (text.size() <= room) {
    text_->append(text);
    return;
  }
  text_->append(text.substr(0, room));
  throw OutputCapReached{};
}

Output& standard_output() { return *current_output; }

Output* replace_standard_output(Output* output) { return std::exchange(current_output, output); }

Output* replace_standard_error(Output* errors) { return std::exchange(current_errors, errors); }

void write_to_standard_error(std::string_view text) {
  if (current_errors != nullptr) {
    current_errors->write_text(text);
    return;
  }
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
