// tacit-lsp: the language server, on standard input and output.
#include <iostream>

#include "lsp/language_server.hpp"
#include "protocol/server_command_line.hpp"

int main(int argc, char** argv) {
  if (const auto status = answer_server_command_line(
          argc, argv, "tacit-lsp",
          "The language server for tacit programs, on standard input and output."))
    return *status;
  std::ios::sync_with_stdio(false);
  LanguageServer server;
  return server.serve(std::cin, std::cout);
}
