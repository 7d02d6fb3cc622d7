/*
 * Splits a byte stream into framed JSON messages and writes such frames. MessageReader::read
 * gathers the header lines, takes the body length from them, then skips the body or reads,
 * optionally repairs and parses it. A header fault is kept in `problem` while the rest of the
 * block is read, since a usable length still tells where the next message starts. The stream's
 * position carries over from one read to the next.
 */
#include "protocol/message_stream.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "protocol/invalid_text.hpp"

namespace {

// No header a client sends comes near this; a longer line is no header.
constexpr std::size_t header_line_limit = 8192;

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

std::string_view trim_blanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A decimal length. One too large to hold stands for "the rest of the input".
std::optional<std::uint64_t> parse_length(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // On overflow from_chars leaves `value` at 0, which would pass for an empty body;
  // 99999999999999999999 gives the largest 64-bit value instead.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  return value;
}

}  // namespace

// Reads on to the line feed even past the limit, dropping the excess, so that the next call starts
// on a fresh line. Input that ends inside a line gives End.
MessageReader::HeaderLine MessageReader::read_header_line(std::string& line) {
  line.clear();
  bool too_long = false;
  for (;;) {
    int c = in_.get();
    if (c == std::char_traits<char>::eof()) return HeaderLine::End;
    if (c == '\n') break;
    if (line.size() < header_line_limit) {
      line.push_back(static_cast<char>(c));
    } else {
      too_long = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return too_long ? HeaderLine::TooLong : HeaderLine::Text;
}

void MessageReader::skip(std::uint64_t length) {
  constexpr auto most = std::numeric_limits<std::streamsize>::max();
  // ignore() takes the largest count as "no count": to the end of input.
  in_.ignore(length >= static_cast<std::uint64_t>(most) ? most
                                                        : static_cast<std::streamsize>(length));
}

MessageRead MessageReader::read() {
  std::optional<std::uint64_t> length;
  std::string problem;
  bool any_header = false;
  std::string line;
  for (;;) {
    HeaderLine got = read_header_line(line);
    if (got == HeaderLine::End) return {};
    if (got == HeaderLine::TooLong) {
      problem = "header line too long";
      any_header = true;
      continue;
    }
    if (line.empty()) {
      // Empty lines between messages are tolerated.
      if (!any_header) continue;
      break;
    }
    any_header = true;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      problem = "header line without a colon";
      continue;
    }
    if (!same_name(trim_blanks(std::string_view(line).substr(0, colon)), "Content-Length"))
      continue;
    std::optional<std::uint64_t> value =
        parse_length(trim_blanks(std::string_view(line).substr(colon + 1)));
    // A repeated header is accepted when it agrees: 12 and 12 give 12, but 12 and 15 are a
    // problem, and the first length stays in force for skipping.
    if (!value || (length && *length != *value)) {
      problem = "invalid Content-Length";
      continue;
    }
    length = value;
  }
  // Without a length the bytes after the header are taken for the next header.
  if (!length)
    return {MessageRead::Unreadable, {}, problem.empty() ? "missing Content-Length" : problem};
  if (problem.empty() && *length > body_limit_) problem = "message larger than the limit";
  if (!problem.empty()) {
    skip(*length);
    // ignore() sets eof only when the input ends before the count is reached, so a skipped body
    // that was there in full is still reported.
    if (in_.eof()) return {};
    return {MessageRead::Unreadable, {}, problem};
  }
  // Grown as the bytes arrive, so that a length the input does not hold costs nothing.
  std::string body;
  constexpr std::size_t chunk = std::size_t{1} << 20;
  while (body.size() < *length) {
    std::size_t at = body.size();
    // A length of 2500000 is read as 1048576, 1048576 and 402848 bytes; the resize comes first
    // because read() writes straight into the string.
    body.resize(at + std::min<std::size_t>(chunk, *length - at));
    in_.read(body.data() + at, static_cast<std::streamsize>(body.size() - at));
    if (static_cast<std::size_t>(in_.gcount()) != body.size() - at) return {};
  }
  if (invalid_text_ == InvalidText::Replaced) replace_invalid_text(body);
  nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return {MessageRead::Unreadable, {}, "message is not JSON"};
  return {MessageRead::Message, std::move(parsed), {}};
}

void write_message(std::ostream& out, const nlohmann::json& message) {
  // Serialized before the header is written, because Content-Length counts the bytes of the UTF-8
  // text.
  std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}
