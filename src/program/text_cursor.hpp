#pragma once

#include <cstddef>
#include <string_view>

#include "program/characters.hpp"

// A read position in program text held in memory, with the reading operations of an
// input stream (failure is sticky and reaching the end is not failure until a read
// finds nothing) and a count of the lines passed.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text, bool failed = false) : text_(text), failed_(failed) {}

  std::string_view read_word() {
    if (failed_) return {};
    while (at_ < text_.size() && is_whitespace(text_[at_])) {
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    std::size_t start = at_;
    while (at_ < text_.size() && !is_whitespace(text_[at_])) ++at_;
    if (start == at_) failed_ = true;
    return text_.substr(start, at_ - start);
  }

  void discard_line() {
    if (failed_) return;
    std::size_t feed = text_.find('\n', at_);
    if (feed == std::string_view::npos) {
      at_ = text_.size();
    } else {
      at_ = feed + 1;
      ++line_;
    }
  }

  std::string_view read_line() {
    if (failed_ || at_ == text_.size()) {
      failed_ = true;
      return {};
    }
    std::size_t feed = text_.find('\n', at_);
    std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
    std::string_view line = text_.substr(at_, end - at_);
    if (feed == std::string_view::npos) {
      at_ = end;
    } else {
      at_ = feed + 1;
      ++line_;
    }
    return line;
  }

  // How many lines a body starting here holds, up to its end line: enough to size the
  // statements at once instead of growing them line by line.
  std::size_t body_lines() const {
    std::size_t count = 0;
    for (std::size_t at = at_; at < text_.size(); ++count) {
      std::size_t feed = text_.find('\n', at);
      std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
      std::string_view line = text_.substr(at, end - at);
      if (line.empty() || line == "endfunc") break;
      at = end + 1;
    }
    return count;
  }

  bool failed() const { return failed_; }
  std::size_t line() const { return line_; }

 private:
  std::string_view text_;
  bool failed_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};
