/*
 * Feeds hand-made byte streams to MessageReader and compares what successive reads give, then does
 * the same for the writing side and for the repair of invalid text. The framing helper builds
 * well-formed messages, and a second helper boils a whole stream down to a string of letters, so
 * that a table row can state the expected course of reading in full. The repair table works on
 * bare JSON strings; the last test runs the same kind of damage through a reader told to repair
 * it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The console's reading, included beside the framing: their names must not clash.
#include "console/input.hpp"
#include "protocol/invalid_text.hpp"
#include "protocol/message_stream.hpp"

namespace {

// The length counts bytes, not characters, as the header requires: "{}" becomes "Content-Length:
// 2", an empty line, then the body.
std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What a reader makes of `input`, one letter an outcome: M message, U unreadable, then E.
std::string outcomes(const std::string& input,
                     std::size_t limit = MessageReader::default_body_limit) {
  std::istringstream in(input);
  MessageReader reader(in, limit);
  std::string kinds;
  // The bound keeps a reader that never reports End from hanging the test; its string then lacks
  // the closing E and the comparison fails.
  for (int i = 0; i < 100; ++i) {
    MessageRead got = reader.read();
    // Indexing by the kind relies on Message, Unreadable and End having the values 0, 1 and 2.
    kinds += "MUE"[got.kind];
    if (got.kind == MessageRead::End) break;
  }
  return kinds;
}

TEST(MessageReader, ReadsBodiesAsJson) {
  // The second message tries the lenient side: an empty line before it, a lower-case header name,
  // extra blanks before the number and a further header.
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

// U followed by M shows that reading found the next message again. After the line without a colon,
// the two bytes of the body must still be skipped, or they would run into the next header. A
// stream that stops inside a message gives E, not U. The NUL case passes its size, 21 header bytes
// and 2 of body, because a plain literal would end at the first NUL.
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
  const std::string body = "{\"text\":\"a\xef\xbf\xbd\"}";
  // The length must be taken after the replacement: the one bad byte becomes three, so the body
  // has 15 bytes, not 13.
  EXPECT_EQ(out.str(), framed(body));
  std::istringstream back(out.str());
  EXPECT_EQ(MessageReader(back).read().body["text"], "a\xef\xbf\xbd");
}

struct Repair {
  const char* what;
  std::string json;
  std::string repaired;  // the same as `json` where nothing is replaced
};

class InvalidText : public testing::TestWithParam<Repair> {};

TEST_P(InvalidText, IsReplacedByOneReplacementCharacterForEachUnitThatIsNone) {
  // The repair works in place and returns whether it changed anything, so it needs a copy of the
  // constant parameter.
  std::string text = GetParam().json;
  EXPECT_EQ(replace_invalid_text(text), GetParam().json != GetParam().repaired);
  EXPECT_EQ(text, GetParam().repaired) << GetParam().what;
  // With exceptions turned off, a failed parse gives a discarded value.
  EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << GetParam().what;
}

const std::string fffd = "\xef\xbf\xbd";

INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidText,
    testing::Values(
        Repair{"characters, raw and escaped", "\"a\xc3\xa9\xf0\x9f\x98\x80\\u00e9\\ud83d\\ude00\"",
               "\"a\xc3\xa9\xf0\x9f\x98\x80\\u00e9\\ud83d\\ude00\""},
        Repair{"an escaped backslash before u", R"("\\ud800")", R"("\\ud800")"},
        Repair{"a lone high surrogate", R"("\ud800x")", R"("\ufffdx")"},
        Repair{"a lone low surrogate, upper case", R"("\uDC00")", R"("\ufffd")"},
        Repair{"a high surrogate before a pair", R"("\ud800\ud83d\ude00")",
               R"("\ufffd\ud83d\ude00")"},
        Repair{"two high surrogates", R"("\udbff\ud800")", R"("\ufffd\ufffd")"},
        Repair{"a byte that starts nothing",
               "\"a\xff"
               "b\"",
               "\"a" + fffd + "b\""},
        Repair{"a sequence cut short, then a letter", "\"\xe2\x82x\"", "\"" + fffd + fffd + "x\""},
        Repair{"a sequence cut by the end of the string", "\"\xf0\x9f\x98\"",
               "\"" + fffd + fffd + fffd + "\""},
        Repair{"an overlong form", "\"\xc0\xaf\"", "\"" + fffd + fffd + "\""},
        Repair{"past U+10FFFF", "\"\xf4\x90\x80\x80\"", "\"" + fffd + fffd + fffd + fffd + "\""},
        Repair{"an encoded lone surrogate is one", "\"\xed\xa0\x80x\"", "\"" + fffd + "x\""}));

TEST(MessageReader, TakesInvalidTextAsReplacementCharactersWhenTold) {
  std::istringstream in(framed("{\"text\":\"\xff\\ud800\"}") + framed("{oops"));
  MessageReader reader(in, MessageReader::default_body_limit, MessageReader::InvalidText::Replaced);
  MessageRead got = reader.read();
  ASSERT_EQ(got.kind, MessageRead::Message);
  // One replacement comes from the raw byte and one from the escape; parsing makes them alike.
  EXPECT_EQ(got.body["text"], fffd + fffd);
  // Repair covers text only, so broken syntax stays unreadable.
  EXPECT_EQ(reader.read().kind, MessageRead::Unreadable);
}

}  // namespace
