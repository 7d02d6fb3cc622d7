#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/messages.hpp"

// Text from a program file (a name, an operand, a source line) as tacit-debug, the checker
// and the servers write it where a person reads it: a control byte as <U+001B>, a byte
// that is no part of valid UTF-8 as <FF>, so that a file cannot clear a terminal or
// garble it; tabs stay. Past `limit` bytes the text is cut at a character's start and
// its length follows, "... (50000000 bytes)", so that a huge name costs little to show.
// tacit's own messages and a program's output never pass through here.
inline constexpr std::size_t shown_name_limit = 64;
inline constexpr std::size_t shown_line_limit = 512;

std::string shown(std::string_view text, std::size_t limit = shown_name_limit);
void append_shown(std::string& out, std::string_view text, std::size_t limit = shown_name_limit);

// A message with each of its arguments shown so.
std::string compose_shown(MessageId message, std::span<const std::string_view> args);
std::string compose_shown(MessageId message, std::initializer_list<std::string_view> args);

// The bytes of `text` from `at` that one shown piece stands for: a whole UTF-8
// character, or one byte that is escaped; `escaped` tells which.
std::size_t shown_piece(std::string_view text, std::size_t at, bool& escaped);
// Whether `text` shows as it is: nothing to escape, nothing to cut.
bool shown_as_is(std::string_view text, std::size_t limit = shown_name_limit);
