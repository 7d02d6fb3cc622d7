/*
 * Checks that NameTable maps each distinct name to the number first given for it, and reports none
 * for a name it lacks. One test fills a small table with near-identical names and tries to add
 * them again; the other adds 100000 names before looking them up.
 */
#include "interpreter/name_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Names that differ only in length, in a NUL byte, or past the first eight bytes must
// stay apart; the empty name is a name like any other.
TEST(NameTable, KeepsNamesApartThatAreAlmostTheSame) {
  // The s suffix keeps the NUL bytes, which a plain literal would cut off. The two 17-byte names
  // differ only in their last byte.
  const std::vector<std::string> names = {"",
                                          "a",
                                          "a\0"s,
                                          "\0a"s,
                                          "ab",
                                          "abcdefgh",
                                          "abcdefgi",
                                          "abcdefghX",
                                          "abcdefghY",
                                          "abcdefghijklmnopq",
                                          "abcdefghijklmnopr",
                                          std::string(1000, 'z'),
                                          std::string(999, 'z')};
  NameTable table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto [number, added] = table.try_emplace(names[i], static_cast<std::uint32_t>(i));
    EXPECT_TRUE(added) << i;
    EXPECT_EQ(number, i);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(table.find(names[i]), i) << i;
    // 12345 is no index in the list, so an overwritten number would show.
    auto [number, added] = table.try_emplace(names[i], 12345);
    EXPECT_FALSE(added) << i;
    EXPECT_EQ(number, i) << "the first number stays";
  }
  // Shares its first eight bytes with two stored names, so a match on those alone would be caught.
  EXPECT_EQ(table.find("abcdefghZ"), NameTable::none);
  EXPECT_EQ(table.size(), names.size());
}

TEST(NameTable, FindsEveryNameAfterGrowing) {
  std::vector<std::string> names;
  for (int i = 0; i < 100000; ++i) {
    std::string name(1, 'L');
    name.append(std::to_string(i));
    names.push_back(name);
  }
  NameTable table;
  EXPECT_EQ(table.find("L0"), NameTable::none) << "an empty table";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Tripled numbers differ from the insertion index for all but the first name, so returning an
    // index would fail.
    table.try_emplace(names[i], static_cast<std::uint32_t>(i * 3));
  }
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(table.find(names[i]), i * 3);
  EXPECT_EQ(table.find("L100000"), NameTable::none);
}

}  // namespace
