#pragma once

#include <filesystem>
#include <string>

// Reads the whole file into `bytes`. Returns 0, or the system's error number (ENOENT for
// a missing file, EISDIR for a folder). A suite of ten thousand cases reads twenty
// thousand files, so this takes one open, one fstat and, for a regular file, one read.
int read_file_bytes(const std::filesystem::path& path, std::string& bytes);
