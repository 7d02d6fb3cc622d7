#include "dap/process_console.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/messages.hpp"

namespace {

// The reason a file cannot be read, or none.
std::optional<std::string> unreadable(const std::string& path, int& fd) {
  // The system would read such a path only up to its NUL, which names another file.
  if (path.find('\0') != std::string::npos) return std::strerror(ENOENT);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    fd = -1;
    return std::strerror(EISDIR);
  }
  return std::nullopt;
}

}  // namespace

ProcessConsole::ProcessConsole(ClientChannel& client) : output_(client) {
  // Until a launch names one, the program's input is empty; the protocol's never reaches it.
  int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (empty >= 0) {
    ::dup2(empty, STDIN_FILENO);
    ::close(empty);
  }
}

std::optional<std::string> ProcessConsole::connect(std::string& program,
                                                   const std::optional<std::string>& input) {
  int fd = -1;
  if (std::optional<std::string> reason = unreadable(program, fd)) {
    return compose(Message::CannotOpenProgramFile, {program, *reason});
  }
  ::close(fd);
  if (!input) return std::nullopt;
  if (std::optional<std::string> reason = unreadable(*input, fd)) {
    return compose(Message::CannotOpenInputFile, {*input, *reason});
  }
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
  return std::nullopt;
}
