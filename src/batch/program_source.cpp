/*
 * Lists program files and reads them; a file that cannot be read or holds a NUL byte still yields
 * a ProgramSource, with the reason in unusable.
 */
#include "batch/program_source.hpp"

#include <algorithm>
#include <cstring>

#include "batch/file_bytes.hpp"

ProgramSource read_program_source(ProgramFile file) {
  ProgramSource source{std::move(file), {}, std::nullopt};
  if (const int error = read_file_bytes(source.file.path, source.text)) {
    source.unusable = std::string("cannot be read: ") + std::strerror(error);
  } else if (const std::size_t zero = source.text.find('\0'); zero != std::string::npos) {
    // No program text holds a NUL byte; an object file or an archive does.
    source.unusable = "is not text: a NUL byte at byte " + std::to_string(zero + 1);
    source.text.clear();
  }
  return source;
}

std::vector<ProgramFile> find_program_files(const std::filesystem::path& directory) {
  std::vector<ProgramFile> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.')) continue;
    std::error_code error;
    // With an error_code a failed query gives false instead of throwing, and the entry is then
    // judged by its name.
    if (entry.is_directory(error)) {
      // Added without checking that program.tac exists; reading it later reports that.
      found.push_back({name + "/program.tac", entry.path() / "program.tac"});
    } else if (name.size() > 4 && name.ends_with(".tac")) {
      found.push_back({name, entry.path()});
    }
  }
  // directory_iterator gives entries in no set order.
  std::sort(found.begin(), found.end());
  return found;
}
