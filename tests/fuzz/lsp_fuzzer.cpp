// The language server on any bytes: the text of a document up to the first 0xFF byte,
// which the server opens and asks every feature about, then any bytes as further framed
// messages. It must answer without crashing, leaking or hanging. Formatting the document
// must leave a text that reads as the same program and that formats to itself. The text
// goes into its message as it is, bytes that are no UTF-8 included, as a client may send
// it: once their replacement is made, the message must read as JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "console/messages.hpp"
#include "lsp/formatting.hpp"
#include "lsp/language_server.hpp"
#include "program/loader.hpp"
#include "protocol/invalid_text.hpp"
#include "support/same_program.hpp"

namespace {

using nlohmann::json;

class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string framed(const json& message) {
  return framed(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

// A JSON string of `text` with only what JSON demands escaped: any other byte stays.
std::string raw_json_string(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      const std::string escaped = json(std::string(1, c)).dump();
      quoted += escaped.substr(1, escaped.size() - 2);
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

void check_formatting(const std::string& text) {
  std::string once = formatted_text(text);
  if (!same_program(read_functions(text), read_functions(once))) std::abort();
  if (formatted_text(once) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\xff');
  std::string text(input.substr(0, split));
  std::string_view rest =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  mute_warnings(true);
  check_formatting(text);

  const json document = {{"uri", "file:///f.tac"}};
  std::string session =
      framed({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", json::object()}});
  std::string open = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":)"
                     R"({"textDocument":{"uri":"file:///f.tac","version":1,"text":)" +
                     raw_json_string(text) + "}}}";
  session += framed(open);
  replace_invalid_text(open);
  if (!json::accept(open)) std::abort();
  int id = 1;
  const json lines = {{"start", {{"line", 1}, {"character", 0}}},
                      {"end", {{"line", 6}, {"character", 3}}}};
  for (const char* method :
       {"textDocument/documentSymbol", "textDocument/formatting", "textDocument/rangeFormatting",
        "textDocument/semanticTokens/full", "textDocument/semanticTokens/full/delta",
        "textDocument/foldingRange", "textDocument/inlayHint", "textDocument/codeLens",
        "workspace/symbol"}) {
    session += framed({{"jsonrpc", "2.0"},
                       {"id", id++},
                       {"method", method},
                       {"params",
                        {{"textDocument", document},
                         {"range", lines},
                         {"previousResultId", "1"},
                         {"query", text.substr(0, 2)}}}});
  }
  // Each feature on a few places of the text, derived from its size.
  for (std::size_t place = 0; place < 4; ++place) {
    json position = {{"line", (size * place / 4) % 8}, {"character", (size + place * 7) % 16}};
    for (const char* method :
         {"textDocument/hover", "textDocument/definition", "textDocument/references",
          "textDocument/completion", "textDocument/documentHighlight", "textDocument/prepareRename",
          "textDocument/rename", "textDocument/signatureHelp"}) {
      session += framed({{"jsonrpc", "2.0"},
                         {"id", id++},
                         {"method", method},
                         {"params",
                          {{"textDocument", document},
                           {"position", position},
                           {"context", {{"includeDeclaration", true}}},
                           {"newName", place % 2 == 0 ? "r" : "$1"}}}});
    }
  }
  session += rest;
  std::istringstream in(session);
  Discard discard;
  std::ostream out(&discard);
  LanguageServer server;
  server.serve(in, out);
  return 0;
}
