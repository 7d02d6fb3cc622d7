/*
 * Builds small call path trees by hand, renders them with flame_graph_svg and searches the SVG
 * text for boxes and names. A tree node refers to its function by index into the vector of names,
 * so the two must be built in the same order.
 */
#include "debug/flame_graph.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/call_path_tree.hpp"

namespace {

std::vector<Function> functions(std::vector<std::string> names) {
  std::vector<Function> result;
  for (std::string& name : names) result.push_back({{}, std::move(name)});
  return result;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character on, so overlapping matches would count too.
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
  paths.executed(main);
  paths.executed(paths.child(main, 1));
  paths.executed(paths.child(main, 2));
  // Each node ran one statement, so each callee holds a third of the total and has room for its
  // name.
  std::string svg = flame_graph_svg(paths, names, "x\xfe.tac");
  EXPECT_EQ(svg.find('\xff'), std::string::npos);
  EXPECT_EQ(svg.find('\x01'), std::string::npos);
  EXPECT_EQ(svg.find('\xfe'), std::string::npos);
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
  // Only main's box is left: rare and its callee together hold 2 of 10,000,002 statements.
  // Searching for "rare" covers "rarer" as well.
  EXPECT_EQ(occurrences(svg, "<rect x="), 1u);
  EXPECT_EQ(svg.find("rare"), std::string::npos);
}

TEST(FlameGraph, ARunOfNoStatementsIsAnEmptyGraph) {
  std::vector<Function> names = functions({"main"});
  CallPathTree paths;
  paths.root(0);
  std::string svg = flame_graph_svg(paths, names, "p.tac");
  // The root node exists but executed nothing; the document must still be closed properly.
  EXPECT_EQ(occurrences(svg, "<rect x="), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
