#include "check/program_lines.hpp"

#include <algorithm>
#include <utility>

ProgramLines::ProgramLines(std::string text) : text_(std::move(text)) {
  std::string_view rest = text_;
  // Sized once: a text of short lines holds more views than text.
  lines_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
  // A final line feed ends the last line; it starts none.
  while (!rest.empty()) {
    std::size_t feed = rest.find('\n');
    lines_.push_back(rest.substr(0, feed));
    rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
  }
}
