#include "dap/process_console.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "console/messages.hpp"
#include "debug/debug_messages.hpp"

namespace {

// A launch holds its program in memory several times over (a file of short statements
// costs some forty times its size), and a client waits for the launch's answer while the
// file is read: beyond this size a program is refused rather than read.
constexpr off_t largest_program = off_t{128} << 20;

const char* kind_of_file(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// The reason a file is not read, or none, with `fd` open on it. Only a regular file is
// read: a named pipe nobody writes, a device that never ends or a terminal would hold the
// launch, or the program's read, for good, where pause and disconnect cannot reach it.
std::optional<std::string> unreadable(const std::string& path, off_t largest, int& fd) {
  // The system would read such a path only up to its NUL, which names another file.
  if (path.find('\0') != std::string::npos) return std::strerror(ENOENT);
  // Not blocking: opening a named pipe waits for a writer.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  struct stat status {};
  std::optional<std::string> reason;
  if (::fstat(fd, &status) != 0) {
    reason = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    reason = std::strerror(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    reason = std::string(kind_of_file(status.st_mode)) + ", not a regular file";
  } else if (status.st_size > largest) {
    reason = "larger than " + std::to_string(largest >> 20) + " MiB, the most a launch reads";
  }
  if (reason) {
    ::close(fd);
    fd = -1;
    return reason;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
                                                   const std::optional<std::string>& input,
                                                   bool typed) {
  int fd = -1;
  if (std::optional<std::string> reason = unreadable(program, largest_program, fd)) {
    return compose(Message::CannotOpenProgramFile, {program, *reason});
  }
  ::close(fd);
  if (typed) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
      return std::string("no pipe for typed input: ") + std::strerror(errno);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    // Never blocking: the adapter must go on answering while the program reads nothing.
    ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    typed_ = ends[1];
    return std::nullopt;
  }
  if (!input) return std::nullopt;
  // The program reads its input as it goes: any size will do.
  if (std::optional<std::string> reason =
          unreadable(*input, std::numeric_limits<off_t>::max(), fd)) {
    return compose(DebugMessage::CannotOpenInputFile, {*input, *reason});
  }
  ::dup2(fd, STDIN_FILENO);
  ::close(fd);
  return std::nullopt;
}

std::optional<std::string> ProcessConsole::type(std::string_view line) {
  std::lock_guard lock(typing_);
  if (typed_ < 0) return "the program's input is typed only under \"console\": \"debugConsole\"";
  std::string text = std::string(line) + "\n";
  // A line goes whole or not at all, so that what the program reads is what was typed.
  int unread = 0;
  const int capacity = ::fcntl(typed_, F_GETPIPE_SZ);
  if (::ioctl(STDIN_FILENO, FIONREAD, &unread) != 0 || capacity < 0 ||
      text.size() > static_cast<std::size_t>(capacity - unread)) {
    return "the program has not read enough of the lines typed before to take this one";
  }
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t got = ::write(typed_, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::string("cannot give the line to the program: ") + std::strerror(errno);
    written += static_cast<std::size_t>(got);
  }
  return std::nullopt;
}

std::variant<std::vector<std::string>, std::string> ProcessConsole::typing_terminal(
    std::string_view title) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
      "/tacit-dap-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    return std::string("no folder for the terminal's pipe: ") + std::strerror(errno);
  }
  std::string pipe = folder + "/input";
  if (::mkfifo(pipe.c_str(), 0600) != 0) {
    std::string reason = std::string("no pipe for the terminal: ") + std::strerror(errno);
    ::rmdir(folder.c_str());
    return reason;
  }
  // It waits for the terminal to open the pipe, and lasts as long as the terminal types.
  std::thread([this, folder, pipe] { take_typing(folder, pipe); }).detach();
  // The terminal's own line editing and echo serve the user; cat passes on what is typed.
  return std::vector<std::string>{"/bin/sh", "-c", "printf '%s\\n' \"$1\"; exec cat > \"$0\"", pipe,
                                  std::string(title)};
}

void ProcessConsole::take_typing(const std::string& folder, const std::string& pipe) {
  const int from = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
  ::unlink(pipe.c_str());
  ::rmdir(folder.c_str());
  if (from < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || !feed({buffer, static_cast<std::size_t>(got)})) break;
  }
  ::close(from);
  // The end of what is typed (Ctrl-D, the terminal closed) is the end of the input.
  end_typing();
}

bool ProcessConsole::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    {
      std::lock_guard lock(typing_);
      if (typed_ < 0) return false;
      const ssize_t got = ::write(typed_, bytes.data(), bytes.size());
      if (got > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno != EAGAIN && errno != EINTR) return false;
    }
    // The program has not read what came before: it is let read, unlocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void ProcessConsole::end_typing() {
  std::lock_guard lock(typing_);
  if (typed_ < 0) return;
  ::close(typed_);
  typed_ = -1;
}
