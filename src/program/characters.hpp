#pragma once

#include <cstddef>
#include <string_view>

// The six characters that separate words: space, tab, line feed, vertical tab, form feed
// and carriage return. Every other byte, NUL and bytes above 127 included, is part of a word.
inline bool is_whitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Where the whitespace from `at` on ends.
inline std::size_t skip_whitespace(std::string_view text, std::size_t at) {
  while (at < text.size() && is_whitespace(text[at])) ++at;
  return at;
}

// Where the word from `at` on ends.
inline std::size_t word_end(std::string_view text, std::size_t at) {
  while (at < text.size() && !is_whitespace(text[at])) ++at;
  return at;
}
