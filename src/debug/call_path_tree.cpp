/*
 * Stores each call path as a node that points to its parent, so a path taken again through child
 * gets the node it had before. folded climbs from a node to its root to rebuild the names.
 */
#include "debug/call_path_tree.hpp"

#include <algorithm>

CallPathTree::Node CallPathTree::add(std::uint32_t function, Node parent) {
  auto node = static_cast<Node>(nodes_.size());
  nodes_.push_back({function, parent});
  return node;
}

// The key includes the parent, so a recursive call gets a new node at each depth.
CallPathTree::Node CallPathTree::child(Node parent, std::uint32_t function) {
  auto [it, added] = children_.try_emplace({parent, function}, 0);
  if (added) it->second = add(function, parent);
  return it->second;
}

std::string CallPathTree::folded(const std::vector<Function>& functions) const {
  std::vector<std::string> lines;
  for (const PathNode& leaf : nodes_) {
    if (leaf.statements == 0) continue;
    std::vector<std::uint32_t> path;
    // Functions are gathered innermost first and joined in reverse: f under main with 5 statements
    // gives "main;f 5".
    for (const PathNode* node = &leaf;; node = &nodes_[node->parent]) {
      path.push_back(node->function);
      if (node->parent == no_parent) break;
    }
    std::string line;
    for (auto function = path.rbegin(); function != path.rend(); ++function) {
      if (!line.empty()) line += ';';
      line += functions[*function].name;
    }
    line += ' ';
    line += std::to_string(leaf.statements);
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) (text += line) += '\n';
  return text;
}
