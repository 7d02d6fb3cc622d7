#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "debug/line_editor.hpp"

// Where the debugger's commands come from: a command file first (-x), then the terminal
// (-i), never the program's standard input.
class CommandSource {
 public:
  // Reports a command file that cannot be read, or a terminal asked for and missing.
  CommandSource(const std::optional<std::string>& file, bool terminal);
  CommandSource(const CommandSource&) = delete;
  CommandSource& operator=(const CommandSource&) = delete;
  ~CommandSource();

  struct Line {
    std::string text;  // without its line feed
    bool typed;        // at the terminal, not read from the file
  };
  // The next command line; none at the end of both.
  std::optional<Line> next();
  // What Tab offers at the terminal.
  void complete_with(LineEditor::Completer completer) {
    if (editor_) editor_->complete_with(std::move(completer));
  }

 private:
  std::FILE* file_ = nullptr;
  std::FILE* terminal_ = nullptr;
  std::optional<LineEditor> editor_;
};
