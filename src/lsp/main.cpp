// tacit-lsp: the language server, on standard input and output.
#include <iostream>

#include "lsp/language_server.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  LanguageServer server;
  return server.serve(std::cin, std::cout);
}
