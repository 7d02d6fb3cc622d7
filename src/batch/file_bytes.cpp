#include "batch/file_bytes.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  // A directory opens as a stream on Linux and reads as nothing.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::strerror(EISDIR);
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::strerror(errno != 0 ? errno : EIO);
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) return std::strerror(errno != 0 ? errno : EIO);
  return std::nullopt;
}
