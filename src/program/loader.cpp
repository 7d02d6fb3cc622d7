#include "program/loader.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/messages.hpp"
#include "program/dense_memory.hpp"
#include "program/function_reader.hpp"
#include "program/text_cursor.hpp"

namespace {

[[noreturn]] void cannot_open(const std::string& path, int error) {
  fail(Message::CannotOpenProgramFile, {path, std::strerror(error)});
}

}  // namespace

std::vector<Function> read_functions(std::string_view text) {
  std::vector<Function> functions;
  TextCursor cursor(text);
  Function working;
  for (;;) {
    read_function(cursor, working);
    if (cursor.failed()) break;
    functions.push_back(std::move(working));
  }
  return functions;
}

int read_program_file(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  // Read straight into the text: a buffer on the stack would not fit a small one (ulimit -s).
  constexpr std::size_t chunk = 65536;
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    // Room for the last read too, which finds the end.
    text.reserve(static_cast<std::size_t>(status.st_size) + chunk);
    expect_dense_use(text.data(), text.capacity());
  }
  std::size_t length = text.size();
  for (;;) {
    text.resize(length + chunk);
    ssize_t got = ::read(fd, text.data() + length, chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      text.resize(length);
      return error;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  text.resize(length);
  ::close(fd);
  return 0;
}

std::string read_program_file(const std::string& path) {
  std::string text;
  if (int error = read_program_file(path, text); error != 0) cannot_open(path, error);
  return text;
}
