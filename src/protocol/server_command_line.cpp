/*
 * Handles the informational options on standard output with status 0 and reports anything else on
 * standard error with status 2; without arguments it writes nothing.
 */
#include "protocol/server_command_line.hpp"

#include <iostream>
#include <string>

#ifndef TACIT_VERSION
#error "the build defines TACIT_VERSION"
#endif

std::optional<int> answer_server_command_line(int argc, const char* const* argv,
                                              std::string_view name, std::string_view summary) {
  if (argc < 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--version") {
    std::cout << name << ' ' << TACIT_VERSION << '\n' << std::flush;
    return 0;
  }
  if (argc == 2 && option == "--help") {
    std::cout << "usage: " << name << " [--help | --version]\n"
              << summary << "\n"
              << "  --help     write this help and exit\n"
              << "  --version  write the version and exit\n"
              << std::flush;
    return 0;
  }
  // Either option followed by more is as wrong as an option of another name.
  const bool known = option == "--version" || option == "--help";
  // A known option gets here only with argc of 3 or more, so argv[2] exists: `--help now` reports
  // `now`, while `--port 80` reports `--port`.
  const std::string_view unexpected = known ? argv[2] : option;
  std::cerr << name << ": unknown option " << unexpected << " (see " << name << " --help)\n";
  return 2;
}
