#pragma once

// The six characters that separate words: space, tab, line feed, vertical tab, form feed
// and carriage return. Every other byte, NUL and bytes above 127 included, is part of a word.
inline bool is_whitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
