#include "console/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  std::string text;
  std::size_t limit;
  std::string shown;
};

class Shown : public testing::TestWithParam<Case> {};

TEST_P(Shown, EscapesWhatATerminalWouldObeyAndCutsWhatIsHuge) {
  EXPECT_EQ(shown(GetParam().text, GetParam().limit), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Shown,
    testing::Values(Case{"x1", 64, "x1"},
                    // control bytes by code point, but tabs as they are
                    Case{"= x, 1\x1b[2J", 64, "= x, 1<U+001B>[2J"},
                    Case{"a\tb\x7f\r", 64, "a\tb<U+007F><U+000D>"},
                    Case{std::string("a\0b", 3), 64, "a<U+0000>b"},
                    // valid UTF-8 as it is; a stray, overlong or surrogate byte by its value
                    Case{"\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80", 64,
                         "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80"},
                    Case{"\xff\xfe", 64, "<FF><FE>"}, Case{"\xc3", 64, "<C3>"},
                    Case{"\xc0\xaf", 64, "<C0><AF>"}, Case{"\xed\xa0\x80", 64, "<ED><A0><80>"},
                    Case{"\xf4\x90\x80\x80", 64, "<F4><90><80><80>"},
                    // past the limit, cut at a character's start, with the whole length
                    Case{std::string(100, 'n'), 64, std::string(64, 'n') + "... (100 bytes)"},
                    Case{"ab\xc3\xa9", 3, "ab... (4 bytes)"}, Case{"abc", 3, "abc"}));

TEST(ComposeShown, ShowsEachArgumentButNotTheMessage) {
  EXPECT_EQ(compose_shown(Message::UndeclaredVariable, {"y\x1b[2J"}),
            "Use of undeclared variable y<U+001B>[2J");
}

}  // namespace
