/*
 * Checks the way from counted statements to a drawn flame graph. The tests build a CallPathTree by
 * hand, with a root for main, a child for each call and one executed() for each statement run.
 * They then look at the SVG text from flame_graph_svg, or at the merged boxes that flame_tree
 * gives. Functions are known to the tree by number, which must be their position in the list of
 * names passed along.
 */
#include "debug/flame_graph.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "debug/call_path_tree.hpp"
#include "debug/flame_tree.hpp"

namespace {

// The list is taken by value so that each name can be moved out of it. The order matters: the
// tests use a name's position as its function number.
std::vector<Function> functions(std::vector<std::string> names) {
  std::vector<Function> result;
  for (std::string& name : names) result.push_back({{}, std::move(name)});
  return result;
}

// The search goes on one character after the start of a match, so overlapping matches count too:
// "aa" is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(FlameGraph, NamesAreTextThatXmlTakes) {
  // Names are any bytes the reader took: invalid UTF-8, control characters, markup.
  std::vector<Function> names = functions({"main", "a\xff\x01<&>\"'", "caf\xc3\xa9"});
  CallPathTree paths;
  CallPathTree::Node main = paths.root(0);
  // One statement for each function gives each callee a third of the run, far too wide a box to be
  // left out.
  paths.executed(main);
  paths.executed(paths.child(main, 1));
  paths.executed(paths.child(main, 2));
  std::string svg = flame_graph_svg(paths, names, "x\xfe.tac");
  EXPECT_EQ(svg.find('\xff'), std::string::npos);
  EXPECT_EQ(svg.find('\x01'), std::string::npos);
  EXPECT_EQ(svg.find('\xfe'), std::string::npos);
  // The bytes ff and 01 each turn into the replacement character U+FFFD, which is EF BF BD in
  // UTF-8, and the five markup characters turn into entities. The valid two-byte letter in the
  // other name must come through unchanged.
  EXPECT_NE(svg.find("a\xEF\xBF\xBD\xEF\xBF\xBD&lt;&amp;&gt;&quot;&apos;"), std::string::npos);
  EXPECT_NE(svg.find("caf\xc3\xa9"), std::string::npos);
}

TEST(FlameGraph, LeavesOutBoxesTooNarrowToSee) {
  // One call among ten million statements is far below a pixel wide, and so is the
  // call above it.
  std::vector<Function> names = functions({"main", "rare", "rarer"});
  CallPathTree paths;
  CallPathTree::Node main = paths.root(0);
  for (int i = 0; i < 10'000'000; ++i) paths.executed(main);
  CallPathTree::Node rare = paths.child(main, 1);
  paths.executed(rare);
  paths.executed(paths.child(rare, 2));
  std::string svg = flame_graph_svg(paths, names, "p.tac");
  // Only main's box is left: rare and its callee together hold 2 of 10,000,002 statements. The
  // search for "rare" below would find "rarer" as well, so it covers both names.
  EXPECT_EQ(occurrences(svg, "<rect x="), 1u);
  EXPECT_EQ(svg.find("rare"), std::string::npos);
}

TEST(FlameGraph, ARunOfNoStatementsIsAnEmptyGraph) {
  std::vector<Function> names = functions({"main"});
  CallPathTree paths;
  // The root exists but nothing was executed on it, so the total is 0 and there is no width to
  // share out.
  paths.root(0);
  std::string svg = flame_graph_svg(paths, names, "p.tac");
  EXPECT_EQ(occurrences(svg, "<rect x="), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace

namespace {

TEST(FlameTree, MergesAFunctionsCallsOfItselfAndWhatTheyCalled) {
  // main;f;f;f with g called from the first and the third f, g calling f back once
  // (that is no call of f by itself: a box of its own) and h; past the third f, f
  // called itself twice more, and other calls were not followed.
  std::vector<Function> names = functions({"main", "f", "g", "h"});
  CallPathTree paths;
  CallPathTree::Node main = paths.root(0);
  CallPathTree::Node f1 = paths.child(main, 1);
  CallPathTree::Node f2 = paths.child(f1, 1);
  CallPathTree::Node f3 = paths.child(f2, 1);
  CallPathTree::Node g1 = paths.child(f1, 2);
  CallPathTree::Node g3 = paths.child(f3, 2);
  CallPathTree::Node back = paths.child(g3, 1);
  CallPathTree::Node h = paths.child(g1, 3);
  paths.cut(f3);
  paths.repeated(f3, 2);
  // Each path gets a different count, 1 to 8, so a sum shows which paths were merged into a box.
  const std::pair<CallPathTree::Node, int> executed[] = {{main, 1}, {f1, 2}, {f2, 3},   {f3, 4},
                                                         {g1, 5},   {g3, 6}, {back, 7}, {h, 8}};
  for (auto [node, times] : executed) {
    for (int i = 0; i < times; ++i) paths.executed(node);
  }
  FlameTree tree = flame_tree(paths, names);
  ASSERT_EQ(tree.bottom.size(), 1u);
  EXPECT_EQ(tree.statements, 36u);
  struct Expected {
    std::string name;
    std::uint32_t repeats;
    bool cut;
    std::uint64_t total;
    std::uint64_t own;
    std::vector<std::string> above;
  };
  // The box of f merges f1, f2 and f3: 2 + 3 + 4 = 9 statements of its own, and 3 calls plus the 2
  // repeated make 5. The box of g merges g1 and g3: 5 + 6 = 11 of its own, and with 7 from the f
  // it called and 8 from h, 26 in total. Adding f's 9 gives 35, and main's 1 gives 36.
  const Expected expected[] = {
      {"main", 1, false, 36, 1, {"f"}},    {"f", 5, true, 35, 9, {"g"}},
      {"g", 1, false, 26, 11, {"f", "h"}}, {"f", 1, false, 7, 7, {}},
      {"h", 1, false, 8, 8, {}},
  };
  // Callers first, callees in the order of their names.
  ASSERT_EQ(tree.boxes.size(), std::size(expected));
  for (std::size_t b = 0; b < tree.boxes.size(); ++b) {
    SCOPED_TRACE(b);
    const FlameTree::Box& box = tree.boxes[b];
    EXPECT_EQ(names[box.function].name, expected[b].name);
    EXPECT_EQ(box.repeats, expected[b].repeats);
    EXPECT_EQ(box.cut, expected[b].cut);
    EXPECT_EQ(box.total, expected[b].total);
    EXPECT_EQ(box.own, expected[b].own);
    std::vector<std::string> above;
    // A box refers to its callees by their index in tree.boxes, not by function number, so the
    // name takes two steps to find.
    for (std::uint32_t callee : box.above) above.push_back(names[tree.boxes[callee].function].name);
    EXPECT_EQ(above, expected[b].above);
  }
}

TEST(FlameGraph, ShowsARecursionAsOneBoxWithItsDepth) {
  std::vector<Function> names = functions({"main", "f"});
  CallPathTree paths;
  CallPathTree::Node path = paths.root(0);
  for (int depth = 0; depth < 5000; ++depth) {
    path = paths.child(path, 1);
    paths.executed(path);
  }
  std::string svg = flame_graph_svg(paths, names, "p.tac");
  // main ran no statement itself, yet it has a box, since its width comes from what it called. The
  // other box stands for all 5000 nested calls of f.
  EXPECT_EQ(occurrences(svg, "<rect x="), 2u);
  EXPECT_NE(svg.find(">f (x5000)</text>"), std::string::npos);
  // A box for each call would have to fit in 4 bytes to stay under this limit.
  EXPECT_LT(svg.size(), 20'000u);
}

}  // namespace
