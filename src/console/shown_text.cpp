/*
 * Turns text into what a person may safely be shown, piece by piece. shown_piece decides how many
 * bytes belong together and whether they need escaping, and the other functions advance by its
 * answer. append_shown copies text that passes shown_as_is whole and builds the rest piecewise.
 * compose_shown does this to each argument before the message is put together.
 */
#include "console/shown_text.hpp"

#include <array>
#include <vector>

namespace {

constexpr std::array<char, 16> hex_digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0: no overlong forms, no surrogates,
// nothing past U+10FFFF.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  unsigned char lead = byte(0);
  // Leads below 0xC2 are ASCII, continuation bytes or the overlong C0 and C1; from 0xF5 on they
  // would pass U+10FFFF. ASCII gives 0 here too, so shown_piece deals with it first.
  std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!continuation(byte(k))) return 0;
  }
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // past U+10FFFF
  return length;
}

// A control byte by its code point, any other byte (no part of valid UTF-8) by its value.
void append_escaped(std::string& out, unsigned char byte) {
  out += byte < 0x80 ? "<U+00" : "<";
  out += hex_digits[byte >> 4];
  out += hex_digits[byte & 0xF];
  out += '>';
}

}  // namespace

std::size_t shown_piece(std::string_view text, std::size_t at, bool& escaped) {
  auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    escaped = (byte < 0x20 && byte != '\t') || byte == 0x7F;
    return 1;
  }
  std::size_t length = utf8_length(text, at);
  escaped = length == 0;
  return escaped ? 1 : length;
}

bool shown_as_is(std::string_view text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (std::size_t at = 0; at < text.size();) {
    bool escaped = false;
    at += shown_piece(text, at, escaped);
    if (escaped) return false;
  }
  return true;
}

void append_shown(std::string& out, std::string_view text, std::size_t limit) {
  if (shown_as_is(text, limit)) {
    out += text;
    return;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    bool escaped = false;
    std::size_t piece = shown_piece(text, at, escaped);
    // The limit counts bytes of the source, not of the result: a two-byte character at 63 would
    // end at 65, past 64, and is left out whole, while an escaped byte counts as 1 though it may
    // add eight characters.
    if (at + piece > limit) break;
    if (escaped) {
      append_escaped(out, static_cast<unsigned char>(text[at]));
    } else {
      out.append(text.substr(at, piece));
    }
    at += piece;
  }
  if (at < text.size()) {
    out += "... (";
    out += std::to_string(text.size());
    out += " bytes)";
  }
}

std::string shown(std::string_view text, std::size_t limit) {
  std::string out;
  append_shown(out, text, limit);
  return out;
}

std::string compose_shown(MessageId message, std::span<const std::string_view> args) {
  std::vector<std::string> shown_args;
  shown_args.reserve(args.size());
  for (std::string_view arg : args) shown_args.push_back(shown(arg));
  // The views point into shown_args, so they are made only once it has all its strings and no
  // longer changes.
  std::vector<std::string_view> views(shown_args.begin(), shown_args.end());
  return compose(message, views);
}

std::string compose_shown(MessageId message, std::initializer_list<std::string_view> args) {
  return compose_shown(message, std::span<const std::string_view>(args.begin(), args.size()));
}
