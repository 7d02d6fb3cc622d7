#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "program/function.hpp"

// The call paths a run went through, main first, each with the statements executed
// while it was the whole stack: what --profile writes.
class CallPathTree {
 public:
  using Node = std::uint32_t;

  // The path of main alone, for the function with index `function`.
  Node root(std::uint32_t function) { return add(function, no_parent); }
  // The path `parent` followed by a call of the function with index `function`.
  Node child(Node parent, std::uint32_t function);
  void executed(Node node) { ++nodes_[node].statements; }
  // Calls made from `node` are not followed: their statements are counted in it, and
  // so are those of the function of `node` calling itself `times` times in a row.
  void cut(Node node) { nodes_[node].cut = true; }
  void repeated(Node node, std::uint32_t times) {
    nodes_[node].repeated = std::max(nodes_[node].repeated, times);
  }

  // "main;f;g COUNT" for each path that executed a statement, sorted by path.
  std::string folded(const std::vector<Function>& functions) const;

  static constexpr Node no_parent = UINT32_MAX;

  struct PathNode {
    std::uint32_t function;
    Node parent;
    std::uint64_t statements = 0;
    bool cut = false;
    std::uint32_t repeated = 0;
  };
  // Every path, each after the path it extends.
  const std::vector<PathNode>& nodes() const { return nodes_; }

 private:
  Node add(std::uint32_t function, Node parent);

  std::vector<PathNode> nodes_;
  std::map<std::pair<Node, std::uint32_t>, Node> children_;
};
