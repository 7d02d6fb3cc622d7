#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A directory of cases: NAME.in is the input, NAME.out the expected output and NAME.status,
// where present, the expected exit status (0 where absent).
struct TestCase {
  std::string name;
  std::string input;
  std::string expected_output;
  int expected_status = 0;
  // What makes the case unusable ("NAME.out is missing"); such a case fails unrun.
  std::optional<std::string> malformed;
};

// The cases' names, sorted byte by byte: every NAME that has a .in, .out or .status file
// (a .out or .status without its .in is a malformed case, not a file to pass over).
// Throws std::filesystem::filesystem_error when the directory cannot be read.
std::vector<std::string> find_case_names(const std::filesystem::path& directory);

TestCase load_case(const std::filesystem::path& directory, const std::string& name);
