#pragma once

// The base protocol that the language server and the debug adapter both speak on standard
// input and output: each message is a block of "Name: value" header lines ended by CRLF,
// an empty line, then exactly Content-Length bytes of JSON.
//
// A server reads with one MessageReader over its input and writes with write_message:
//
//   MessageReader reader(std::cin);
//   for (MessageRead got = reader.read(); got.kind != MessageRead::End; got = reader.read()) {
//     if (got.kind == MessageRead::Unreadable) { /* answer with an error: got.problem */ }
//     else handle(got.body);
//   }
//   write_message(std::cout, reply);
//
// Reading never throws on what arrives and never waits beyond the bytes that the header
// announced: a bad header or a body that is no JSON gives one Unreadable outcome and the
// reader goes on with the bytes after it; the end of input, a body cut short included,
// gives End. The stream must be opened in binary (std::cin is, on POSIX).
//
// Text that is no valid Unicode (invalid UTF-8, an escaped lone surrogate) makes a body
// Unreadable, unless the reader is told to take each bad place as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

struct MessageRead {
  enum Kind { Message, Unreadable, End };
  Kind kind = End;
  nlohmann::json body;  // a Message's content
  std::string problem;  // why a message was Unreadable, for the error sent back
};

class MessageReader {
 public:
  // Bodies longer than `body_limit` are skipped unread: a client may send whole documents,
  // so the bound is generous, but it keeps a wrong header from asking for the machine.
  static constexpr std::size_t default_body_limit = std::size_t{1} << 30;

  enum class InvalidText { Refused, Replaced };

  explicit MessageReader(std::istream& in, std::size_t body_limit = default_body_limit,
                         InvalidText invalid_text = InvalidText::Refused)
      : in_(in), body_limit_(body_limit), invalid_text_(invalid_text) {}

  MessageRead read();

 private:
  enum class HeaderLine { Text, TooLong, End };
  HeaderLine read_header_line(std::string& line);
  void skip(std::uint64_t length);

  std::istream& in_;
  std::size_t body_limit_;
  InvalidText invalid_text_;
};

// Writes `message` as one framed message and flushes it. Text that is no valid UTF-8 is
// written with U+FFFD in its place, so that any document text can be sent back.
void write_message(std::ostream& out, const nlohmann::json& message);
