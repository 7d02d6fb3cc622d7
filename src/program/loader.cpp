/*
 * Reads a program file into one string and splits program text into function blocks. One overload
 * of read_program_file does the reading and returns an error number; the other calls it and
 * reports a failure without returning.
 */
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
    // A block that the text cuts short fails the cursor and is dropped; the blocks before it are
    // kept.
    if (cursor.failed()) break;
    functions.push_back(std::move(working));
  }
  return functions;
}

int read_program_file(const std::string& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  // Opening a directory read-only succeeds, so it is turned away here.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  // The size only sets the reservation; the loop below reads until the end, whatever the size was.
  // After a failed fstat the zeroed status is no regular file, and the reservation is skipped.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    text.reserve(static_cast<std::size_t>(status.st_size));
    expect_dense_use(text.data(), text.capacity());
  }
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because close may overwrite errno.
      int error = errno;
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return 0;
}

std::string read_program_file(const std::string& path) {
  std::string text;
  if (int error = read_program_file(path, text); error != 0) cannot_open(path, error);
  return text;
}
