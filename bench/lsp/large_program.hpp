#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

// The program the language server's benchmarks open: functions that pass the checker,
// with declarations, loops with labels and jumps, and a call.
// Each function: its header, 5 lines of declarations, 10 loops of 4 lines, 5 lines of jump,
// call and return, the end line and an empty line.
inline constexpr std::size_t function_lines = 53;

inline std::string program(std::size_t lines) {
  std::string text;
  std::size_t written = 0;
  for (std::size_t f = 0; written < lines; ++f) {
    text += "func f";
    text += std::to_string(f);
    text += "\n. i\n. n\n. t\n.[] v, 16\n= n, $0\n";
    for (int k = 0; k < 10; ++k) {
      text += ": l";
      text += std::to_string(k);
      text += "\n+ i, i, 1\n< t, i, n\n[]= v, 1, i\n";
    }
    text += "?:= l0, t\nparam i\ncall f0, t\n.> t\nret t\nendfunc\n\n";
    written += function_lines;
  }
  text += "func main\n. r\nparam 3\ncall f0, r\n.> r\nendfunc\n";
  return text;
}

// The line the benchmarks edit: the "+ i, i, 1" of the middle function's first loop
// (lines count from 0).
inline int edited_line(std::size_t lines) {
  return static_cast<int>(lines / 2 / function_lines * function_lines + 7);
}

// The change that types an x before the line's first operand, or takes it out again.
inline nlohmann::json typing_change(const std::string& uri, int version, int line, bool typing) {
  nlohmann::json range = {{"start", {{"line", line}, {"character", 2}}},
                          {"end", {{"line", line}, {"character", typing ? 2 : 3}}}};
  return {{"jsonrpc", "2.0"},
          {"method", "textDocument/didChange"},
          {"params",
           {{"textDocument", {{"uri", uri}, {"version", version}}},
            {"contentChanges", {{{"range", range}, {"text", typing ? "x" : ""}}}}}}};
}
