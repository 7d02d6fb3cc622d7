/*
 * Puts a pipe in place of standard output and turns the bytes read from it into output events,
 * from a detached thread and from callers of forward() alike, under one mutex so that chunks go
 * out in the order they were written.
 */
#include "dap/program_output.hpp"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

ProgramOutput::ProgramOutput(ClientChannel& client) : client_(client) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot take over standard output");
  }
  ::close(ends[1]);
  pipe_ = ends[0];
  ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  std::thread([this] { forward_while_open(); }).detach();
}

bool ProgramOutput::forward() {
  std::lock_guard lock(mutex_);
  // On the heap: this thread's stack may be small (ulimit -s).
  std::string chunk(65536, '\0');
  for (;;) {
    ssize_t got = ::read(pipe_, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    // A read that fails, as on an empty non-blocking pipe, gives true; 0 bytes means that no write
    // end is open, and gives false.
    if (got <= 0) return got < 0;
    client_.event("output", {{"category", "stdout"},
                             {"output", std::string(chunk.data(), static_cast<std::size_t>(got))}});
  }
}

void ProgramOutput::forward_while_open() {
  pollfd readable{pipe_, POLLIN, 0};
  for (;;) {
    if (::poll(&readable, 1, -1) < 0 && errno != EINTR) return;
    // On a hang-up the last bytes may still wait in the pipe: forward() drains them before it
    // gives false.
    if ((readable.revents & (POLLERR | POLLNVAL)) != 0 || !forward()) return;
  }
}
