#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The next line of `file`, without its line feed; none at its end.
std::optional<std::string> read_line(std::FILE* file);

// Lines typed at the terminal, with libedit's editing and history when the system has
// the library, else as typed. The library is loaded here, when a session at the terminal
// starts: every other run of tacit-debug starts without it.
class LineEditor {
 public:
  // `terminal` stays the caller's; prompts go to standard error.
  explicit LineEditor(std::FILE* terminal);
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // None at the end of input (Ctrl-D). Ctrl-C drops the line typed so far, says Quit and
  // prompts again.
  std::optional<std::string> read(const std::string& prompt);

  // What Tab offers for `word`, the text of the line before it being `before`. Without
  // the library, nothing.
  using Completer =
      std::function<std::vector<std::string>(std::string_view before, std::string_view word)>;
  void complete_with(Completer completer);

 private:
  std::optional<std::string> read_once(const std::string& prompt);

  std::FILE* terminal_;
  char* (*readline_)(const char*) = nullptr;
  int (*add_history_)(const char*) = nullptr;
  void* library_ = nullptr;
};
