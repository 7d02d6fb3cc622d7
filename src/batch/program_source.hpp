#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProgramFile {
  std::string name;  // as reports name it: the path given, or the name in --programs' DIR
  std::filesystem::path path;
  auto operator<=>(const ProgramFile&) const = default;
};

// A program file as the batch takes it: its text, or why it cannot be run.
struct ProgramSource {
  ProgramFile file;
  std::string text;
  std::optional<std::string> unusable;  // "cannot be read: ...", "is not text: ..."
};

ProgramSource read_program_source(ProgramFile file);

// The programs of --programs DIR, sorted by name: each NAME.tac in it, and each folder's
// program.tac, as the examples hold theirs (named FOLDER/program.tac: a folder without
// one is a submission that is missing, not a folder to pass over). Names that start with
// a dot are hidden. Throws std::filesystem::filesystem_error when DIR cannot be read.
std::vector<ProgramFile> find_program_files(const std::filesystem::path& directory);
