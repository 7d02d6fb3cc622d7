/*
 * Reads a file into a string with plain system calls, in one pass for a regular file and in
 * growing chunks for anything else. Errors come back as errno values, copied before the
 * descriptor's destructor calls close, which could change errno.
 */
#include "batch/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Closes the descriptor however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

int read_file_bytes(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return errno;
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  // A regular file is read to the size fstat gave; anything else (a pipe) to its end.
  const bool regular = S_ISREG(status.st_mode);
  constexpr std::size_t chunk = 1 << 16;
  std::size_t wanted = regular ? static_cast<std::size_t>(status.st_size) : chunk;
  std::size_t length = 0;
  // An empty regular file never enters the loop.
  while (!regular || length < wanted) {
    // A pipe starts with 65536 bytes of room, and each time that fills up `wanted` doubles. A
    // regular file gets its full size at once, so further passes happen only after a short or
    // interrupted read.
    bytes.resize(std::max(wanted, length + 1));
    const ssize_t got = ::read(file.get(), bytes.data() + length, bytes.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    // The file may have shrunk since fstat; the resize below then drops the unused tail.
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (!regular && length == bytes.size()) wanted = bytes.size() * 2;
  }
  bytes.resize(length);
  return 0;
}
