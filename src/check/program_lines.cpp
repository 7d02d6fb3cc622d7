#include "check/program_lines.hpp"

#include <utility>

ProgramLines::ProgramLines(std::string text) : text_(std::move(text)) {
  std::string_view rest = text_;
  // A final line feed ends the last line; it starts none.
  while (!rest.empty()) {
    std::size_t feed = rest.find('\n');
    lines_.push_back(rest.substr(0, feed));
    rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
  }
}
