/*
 * Feeds byte strings to MessageReader through string streams and checks what each read yields,
 * then checks the bytes write_message produces. Well-formed frames come from framed, while the
 * malformed ones are mostly spelled out by hand. The table of bad inputs goes through outcomes,
 * which reads until End and returns one letter a read, so a case also shows whether reading
 * recovers after a fault.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The console's reading, included beside the framing: their names must not clash.
#include "console/input.hpp"
#include "protocol/message_stream.hpp"

namespace {

std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What a reader makes of `input`, one letter an outcome: M message, U unreadable, then E.
std::string outcomes(const std::string& input,
                     std::size_t limit = MessageReader::default_body_limit) {
  std::istringstream in(input);
  MessageReader reader(in, limit);
  std::string kinds;
  // The bound stops a reader that never reports End, so such a fault fails the comparison instead
  // of hanging.
  for (int i = 0; i < 100; ++i) {
    MessageRead got = reader.read();
    // The kind indexes the letters, so this relies on the enumerators being numbered 0, 1, 2 in
    // the order Message, unreadable, End.
    kinds += "MUE"[got.kind];
    if (got.kind == MessageRead::End) break;
  }
  return kinds;
}

TEST(MessageReader, ReadsBodiesAsJson) {
  std::istringstream in(framed(R"({"id":1})") + "\r\n" +
                        "content-length:   7\r\nContent-Type: application/json\r\n\r\n[1,2,3]");
  MessageReader reader(in);
  MessageRead first = reader.read();
  ASSERT_EQ(first.kind, MessageRead::Message);
  EXPECT_EQ(first.body["id"], 1);
  MessageRead second = reader.read();
  ASSERT_EQ(second.kind, MessageRead::Message);
  EXPECT_EQ(second.body.size(), 3u);
  EXPECT_EQ(reader.read().kind, MessageRead::End);
}

struct Case {
  const char* what;
  std::string input;
  std::string outcomes;
};

class BadInput : public testing::TestWithParam<Case> {};

TEST_P(BadInput, GivesAnUnreadableOutcomeAndReadsOn) {
  EXPECT_EQ(outcomes(GetParam().input, 1000), GetParam().outcomes) << GetParam().what;
}

// The limit is 1000, so 1001 spaces are one byte over. The NUL case passes its length because a
// plain C string would stop at the first NUL: 17 header bytes, 4 for the line ends and 2 NULs make
// 23.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        Case{"nothing", "", "E"},
        Case{"body not JSON, then a good one", framed("{oops") + framed("{}"), "UME"},
        Case{"invalid UTF-8 in the body", framed("\"\xff\""), "UE"},
        Case{"body cut short", "Content-Length: 10\r\n\r\n{}", "E"},
        Case{"header cut short", "Content-Len", "E"},
        Case{"no Content-Length", "Content-Type: x\r\n\r\n" + framed("{}"), "UME"},
        Case{"line without a colon", "garbage\r\nContent-Length: 2\r\n\r\n{}" + framed("1"), "UME"},
        Case{"length not a number", "Content-Length: -2\r\n\r\n", "UE"},
        Case{"two lengths that differ", "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", "UE"},
        Case{"body over the limit is skipped", framed(std::string(1001, ' ')) + framed("{}"),
             "UME"},
        Case{"length too large to hold", "Content-Length: 99999999999999999999999\r\n\r\n{}", "E"},
        Case{"header line over the limit",
             "X: " + std::string(10000, 'a') + "\r\nContent-Length: 2\r\n\r\n{}" + framed("{}"),
             "UME"},
        Case{"bare line feeds", "Content-Length: 2\n\n{}", "ME"},
        Case{"NUL bytes", std::string("Content-Length: 2\r\n\r\n\0\0", 23) + framed("{}"), "UME"}));

TEST(WriteMessage, FramesTheBodyAndReplacesInvalidText) {
  std::ostringstream out;
  write_message(out, nlohmann::json{{"text", "a\xff"}});
  // The byte ff becomes the three bytes ef bf bd, so the length must be counted after replacement:
  // 15, not 13.
  const std::string body = "{\"text\":\"a\xef\xbf\xbd\"}";
  EXPECT_EQ(out.str(), framed(body));
  std::istringstream back(out.str());
  EXPECT_EQ(MessageReader(back).read().body["text"], "a\xef\xbf\xbd");
}

}  // namespace
