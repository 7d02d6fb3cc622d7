#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lsp/document.hpp"

namespace {

// "é" is 2 bytes and 1 UTF-16 unit, "😀" 4 bytes and 2 units.
const std::string text =
    "a\xc3\xa9"
    "b\n\xf0\x9f\x98\x80x\r\nlone\rcr\n";

TEST(Document, CountsCharactersInTheAgreedUnits) {
  Document document(text);
  struct Case {
    PositionEncoding encoding;
    Position position;
    std::size_t offset;
  };
  for (const Case& c :
       {Case{PositionEncoding::Utf16, {0, 2}, 3}, Case{PositionEncoding::Utf8, {0, 3}, 3},
        Case{PositionEncoding::Utf32, {0, 2}, 3}, Case{PositionEncoding::Utf16, {1, 2}, 9},
        Case{PositionEncoding::Utf8, {1, 4}, 9}, Case{PositionEncoding::Utf32, {1, 1}, 9}}) {
    EXPECT_EQ(document.offset(c.position, c.encoding), c.offset);
    EXPECT_EQ(document.position(c.offset, c.encoding), c.position);
  }
  // Inside a code point stands for its start; past the end of a line for its end.
  EXPECT_EQ(document.offset({1, 1}, PositionEncoding::Utf16), 5u);
  EXPECT_EQ(document.offset({0, 99}, PositionEncoding::Utf16), 4u);
  EXPECT_EQ(document.offset({99, 0}, PositionEncoding::Utf16), text.size());
}

TEST(Document, SplitsLinesTheEditorsWayAndTheReadersWay) {
  Document document(text);
  // A lone carriage return ends a line for the editor only.
  EXPECT_EQ(document.offset({2, 0}, PositionEncoding::Utf16), 12u);
  EXPECT_EQ(document.offset({3, 0}, PositionEncoding::Utf16), 17u);
  EXPECT_EQ(document.position(18, PositionEncoding::Utf16), (Position{3, 1}));
  EXPECT_EQ(document.reader_line_start(3), 12u);
  EXPECT_EQ(document.reader_line_start(4), text.size());
}

TEST(Document, CountsAByteThatIsNoUtf8AsOneUnit) {
  Document document(
      "\xff\xc3"
      "a");
  EXPECT_EQ(document.offset({0, 2}, PositionEncoding::Utf16), 2u);
  EXPECT_EQ(document.position(3, PositionEncoding::Utf16), (Position{0, 3}));
}

TEST(Document, ReplacesARangeAndRecountsTheLines) {
  Document document("func main\n.> x\nendfunc\n");
  document.replace(10, 14, ". x\n.> x");
  EXPECT_EQ(document.text(), "func main\n. x\n.> x\nendfunc\n");
  EXPECT_EQ(document.offset({3, 0}, PositionEncoding::Utf16), 19u);
  // Ends beyond the text or out of order are brought inside it.
  document.replace(100, 5, "!");
  EXPECT_EQ(document.text(), "func main\n. x\n.> x\nendfunc\n!");
}

TEST(Document, KeepsItsLinesAcrossEditsAsAFreshCountWould) {
  // Edits that join and split carriage returns and line feeds, at the ends and inside.
  std::minstd_rand random(7);
  const std::string bytes = "\r\na";
  // One text with a lone carriage return, one whose first comes with an edit.
  for (const char* start : {"a\r\n\rb\n", "a\r\nb\n"}) {
    Document edited(start);
    for (int edit = 0; edit < 2000; ++edit) {
      const std::size_t size = edited.text().size();
      std::size_t begin = random() % (size + 1);
      std::size_t end = std::min(size, begin + random() % 3);
      std::string text;
      for (std::size_t n = random() % 3; n > 0; --n) text += bytes[random() % bytes.size()];
      edited.replace(begin, end, text);
      Document fresh(edited.text());
      for (std::size_t offset = 0; offset <= edited.text().size(); ++offset) {
        ASSERT_EQ(edited.position(offset, PositionEncoding::Utf16),
                  fresh.position(offset, PositionEncoding::Utf16))
            << "edit " << edit << " at " << offset;
      }
      for (std::size_t line = 1; line < 30; ++line) {
        ASSERT_EQ(edited.reader_line_start(line), fresh.reader_line_start(line));
      }
    }
  }
}

}  // namespace
