#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The program file's lines as written, by the numbers the reader gives statements, so
// that reports can quote them.
class ProgramLines {
 public:
  explicit ProgramLines(std::string text);
  // The lines point into the text held here.
  ProgramLines(const ProgramLines&) = delete;
  ProgramLines& operator=(const ProgramLines&) = delete;

  // Line `number` (1-based) without its line feed; empty past the end.
  std::string_view line(std::size_t number) const {
    return number >= 1 && number <= lines_.size() ? lines_[number - 1] : std::string_view();
  }
  std::size_t count() const { return lines_.size(); }
  std::string_view text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string_view> lines_;
};
