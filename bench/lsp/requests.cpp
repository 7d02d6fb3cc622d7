// How long tacit-lsp takes to answer a request on a large document just edited: a program
// of LINES lines (default 100000) is opened, then for each of EDITS edits (default 20) one
// character is typed into a statement in the middle of the text (or taken out again), and
// each of hover, definition, rename and semantic tokens (all of them, and the changes
// since the last) is timed from the change
// notification to its answer, in process, without the pipe; with the re-check that
// publishes the diagnostics, too, as the server runs it when the edit arrives alone.
// Prints the median and the slowest of each, in milliseconds.
//
// Usage: lsp_requests [LINES [EDITS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "large_program.hpp"
#include "lsp/language_server.hpp"

using nlohmann::json;

int main(int argc, char** argv) {
  const std::size_t lines = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  const int edits = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::string uri = "file:///bench.tac";
  LanguageServer server;
  server.handle(
      {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  server.handle(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", program(lines)}}}}}});
  server.publish_diagnostics();
  // The request asks about the edited line's first i.
  const int line = edited_line(lines);
  const json at = {{"textDocument", {{"uri", uri}}},
                   {"position", {{"line", line}, {"character", 3}}}};
  json renamed = at;
  renamed["newName"] = "j";
  struct Request {
    const char* method;
    json params;
    bool with_check;
    std::vector<double> times;
  };
  std::vector<Request> requests;
  for (bool with_check : {false, true}) {
    requests.push_back({"textDocument/hover", at, with_check, {}});
    requests.push_back({"textDocument/definition", at, with_check, {}});
    requests.push_back({"textDocument/rename", renamed, with_check, {}});
    for (const char* tokens :
         {"textDocument/semanticTokens/full", "textDocument/semanticTokens/full/delta"}) {
      requests.push_back({tokens, {{"textDocument", {{"uri", uri}}}}, with_check, {}});
    }
  }
  int version = 1;
  json tokens_id;  // of the tokens last sent, for the delta
  for (int edit = 0; edit < edits; ++edit) {
    for (Request& request : requests) {
      json change = typing_change(uri, version + 1, line, version % 2 == 1);
      ++version;
      if (std::string_view(request.method).ends_with("delta"))
        request.params["previousResultId"] = tokens_id;
      auto start = std::chrono::steady_clock::now();
      server.handle(change);
      if (request.with_check) server.publish_diagnostics();
      std::vector<json> answer = server.handle(
          {{"jsonrpc", "2.0"}, {"id", 2}, {"method", request.method}, {"params", request.params}});
      // The answer as it goes out: semantic tokens are mostly the writing of their numbers.
      std::string written = answer.at(0).dump();
      auto end = std::chrono::steady_clock::now();
      if (!request.with_check) server.publish_diagnostics();
      if (answer.at(0).contains("error")) {
        std::fprintf(stderr, "%s: %s\n", request.method, written.c_str());
        return 1;
      }
      if (const json& result = answer.at(0)["result"]; result.contains("resultId"))
        tokens_id = result["resultId"];
      request.times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
  }
  std::printf("%zu lines, %d edits each, from the change to the answer:\n", lines, edits);
  for (Request& request : requests) {
    std::sort(request.times.begin(), request.times.end());
    std::printf("  %-40s %-18s median %6.1f ms, slowest %6.1f ms\n", request.method,
                request.with_check ? "after the re-check" : "",
                request.times[request.times.size() / 2], request.times.back());
  }
}
