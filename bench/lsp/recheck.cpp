// How long tacit-lsp takes from an edit of a large document to its diagnostics: a program
// of LINES lines (default 100000) is opened, then each of EDITS edits (default 50) types
// one character into a statement in the middle of the text and back, and the time from
// the change notification to the published diagnostics is taken in process, without the
// pipe. Prints the median and the slowest, in milliseconds.
//
// Usage: lsp_recheck [LINES [EDITS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "large_program.hpp"
#include "lsp/language_server.hpp"

using nlohmann::json;

int main(int argc, char** argv) {
  const std::size_t lines = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  const int edits = argc > 2 ? std::atoi(argv[2]) : 50;
  const std::string uri = "file:///bench.tac";
  const std::string text = program(lines);
  LanguageServer server;
  server.handle(
      {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  server.handle({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}}}});
  server.publish_diagnostics();
  const int line = edited_line(lines);
  std::vector<double> times;
  std::size_t findings = 0;
  for (int edit = 0; edit < edits; ++edit) {
    json change = typing_change(uri, edit + 2, line, edit % 2 == 0);
    auto start = std::chrono::steady_clock::now();
    server.handle(change);
    std::vector<json> published = server.publish_diagnostics();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    findings = std::max(findings, published.at(0)["params"]["diagnostics"].size());
  }
  std::sort(times.begin(), times.end());
  std::printf("%zu lines, %d edits: median %.1f ms, slowest %.1f ms (up to %zu findings)\n",
              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), edits,
              times[times.size() / 2], times.back(), findings);
}
