#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Reads the whole file into `bytes`; gives the system's reason when it cannot ("No such
// file or directory", "Is a directory", "Permission denied").
std::optional<std::string> read_file_bytes(const std::filesystem::path& path, std::string& bytes);
