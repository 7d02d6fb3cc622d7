#pragma once

#include <optional>
#include <string_view>

// The command line of a server that speaks on standard input and output: none at all, or
// --help or --version, each answered at once. Returns the exit status when the process
// should end here, nothing when it should serve.
std::optional<int> answer_server_command_line(int argc, const char* const* argv,
                                              std::string_view name, std::string_view summary);
