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
  // The "+ i, i, 1" of the middle function's first loop (lines count from 0).
  const std::size_t middle = lines / 2 / function_lines * function_lines;
  const int line = static_cast<int>(middle + 7);
  std::vector<double> times;
  std::size_t findings = 0;
  for (int edit = 0; edit < edits; ++edit) {
    bool typing = edit % 2 == 0;
    json range = {{"start", {{"line", line}, {"character", 2}}},
                  {"end", {{"line", line}, {"character", typing ? 2 : 3}}}};
    json change = {{"jsonrpc", "2.0"},
                   {"method", "textDocument/didChange"},
                   {"params",
                    {{"textDocument", {{"uri", uri}, {"version", edit + 2}}},
                     {"contentChanges", {{{"range", range}, {"text", typing ? "x" : ""}}}}}}};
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
