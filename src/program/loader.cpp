/*
 * Turns a program file into text, and text into function blocks, as two separate steps. The
 * one-argument read_program_file ends in a report on failure; it rests on the overload that
 * returns an errno value, which opens the file and leaves the reading to read_program_stream.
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

constexpr std::size_t read_chunk = 65536;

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
    // Tested before the push, so a block that could not be completed is dropped.
    if (cursor.failed()) break;
    // The moved-from record can be reused because read_function clears it first.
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
  // The size only saves reallocations: for 100 bytes, 65636 are reserved, just what the second,
  // empty read resizes to.
  if (S_ISREG(status.st_mode) && status.st_size > 0) {
    // Room for the last read too, which finds the end.
    text.reserve(static_cast<std::size_t>(status.st_size) + read_chunk);
    expect_dense_use(text.data(), text.capacity());
  }
  int error = read_program_stream(fd, text);
  ::close(fd);
  return error;
}

int read_program_stream(int fd, std::string& text) {
  // Read straight into the text: a buffer on the stack would not fit a small one (ulimit -s).
  std::size_t length = text.size();
  for (;;) {
    text.resize(length + read_chunk);
    ssize_t got = ::read(fd, text.data() + length, read_chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      int error = got < 0 ? errno : 0;
      // Drops the unfilled tail; after an error, the bytes already read stay.
      text.resize(length);
      return error;
    }
    length += static_cast<std::size_t>(got);
  }
}

std::string read_program_file(const std::string& path) {
  std::string text;
  if (int error = read_program_file(path, text); error != 0) cannot_open(path, error);
  return text;
}
