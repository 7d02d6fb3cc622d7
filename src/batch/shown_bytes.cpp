/*
 * Copies printable ASCII and whole UTF-8 sequences and writes each other byte as \xNN, advancing
 * by what it consumed.
 */
#include "batch/shown_bytes.hpp"

#include <cstddef>

namespace {

// The length of the UTF-8 sequence that starts `bytes` at `at`, or 0 when none does
// (overlong forms, surrogates and code points past U+10FFFF are not UTF-8).
std::size_t utf8_length(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // low and high bound the second byte, since the lead alone does not decide validity: E0 80 80 is
  // overlong and fails low = A0, while ED A0 80 would be a surrogate and fails high = 9F.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Comes before the reads below, which would run past the end on a sequence cut short.
  if (at + length > bytes.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string shown_bytes(std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += bytes[at++];
    } else if (const std::size_t length = byte >= 0x80 ? utf8_length(bytes, at) : 0) {
      shown.append(bytes.substr(at, length));
      at += length;
    } else {
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 0xF];
      // One byte only, so the next is judged afresh: C3 28 shows as \xc3(.
      ++at;
    }
  }
  return shown;
}
