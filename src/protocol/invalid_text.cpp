#include "protocol/invalid_text.hpp"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view escaped_replacement = "\\ufffd";

bool in(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 for none.
std::size_t sequence_length(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t k) {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // The ranges of the second byte that keep a sequence short and below U+110000 and
  // out of the surrogates; later bytes are any continuation.
  unsigned char low = 0x80, high = 0xBF;
  std::size_t length = 0;
  if (in(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (in(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!in(byte(1), low, high)) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!in(byte(k), 0x80, 0xBF)) return 0;
  }
  return length;
}

// A surrogate encoded as if it were a character: ED A0..BF 80..BF.
bool encoded_surrogate(std::string_view text, std::size_t at) {
  return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xED &&
         in(static_cast<unsigned char>(text[at + 1]), 0xA0, 0xBF) &&
         in(static_cast<unsigned char>(text[at + 2]), 0x80, 0xBF);
}

// The code unit of a \uXXXX escape at `at`, or -1 for none.
long escaped_unit(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  long unit = 0;
  for (std::size_t k = 2; k < 6; ++k) {
    const char c = text[at + k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool high_surrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_surrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool replace_invalid_text(std::string& json_text) {
  const std::string_view text = json_text;
  // Built only from the first replacement on: most messages need none.
  std::string repaired;
  bool replaced = false;
  std::size_t kept = 0;  // the bytes before this are in `repaired` already
  auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
    if (!replaced) repaired.reserve(text.size() + text.size() / 8);
    replaced = true;
    repaired.append(text.substr(kept, at - kept)).append(with);
    kept = at + length;
  };
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == '\\') {
      // Only strings hold backslashes; an escape is taken whole, so "\\u" is no \u.
      const long unit = escaped_unit(text, at);
      if (unit < 0) {
        at += 2;
      } else if (high_surrogate(unit) && low_surrogate(escaped_unit(text, at + 6))) {
        at += 12;
      } else if (high_surrogate(unit) || low_surrogate(unit)) {
        replace(at, 6, escaped_replacement);
        at += 6;
      } else {
        at += 6;
      }
      continue;
    }
    const std::size_t length = sequence_length(text, at);
    if (length != 0) {
      at += length;
    } else if (encoded_surrogate(text, at)) {
      replace(at, 3, replacement);
      at += 3;
    } else {
      replace(at, 1, replacement);
      at += 1;
    }
  }
  if (!replaced) return false;
  repaired.append(text.substr(kept));
  json_text = std::move(repaired);
  return true;
}
