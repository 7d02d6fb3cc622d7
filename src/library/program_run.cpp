/*
 * Loads a program's functions, from a file or its text, into one shared constant vector.
 */
#include "library/program_run.hpp"

#include "program/loader.hpp"

LoadedFunctions load_program_file(const std::string& path) {
  // This outer wrapper covers reading the file; parsing has its own.
  return reporting_lack_of_memory([&] { return load_program_text(read_program_file(path)); });
}

LoadedFunctions load_program_text(std::string_view text) {
  return reporting_lack_of_memory(
      [&] { return std::make_shared<const std::vector<Function>>(read_functions(text)); });
}
