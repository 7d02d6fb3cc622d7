#include "debug/flame_tree.hpp"

#include <algorithm>
#include <map>

namespace {

using Node = CallPathTree::Node;

// Paths of one function, to be drawn as one box above `below` (none: at the bottom).
struct Group {
  std::vector<Node> paths;
  std::uint32_t below;
};
constexpr std::uint32_t at_the_bottom = UINT32_MAX;

}  // namespace

FlameTree flame_tree(const CallPathTree& paths, const std::vector<Function>& functions) {
  const std::vector<CallPathTree::PathNode>& nodes = paths.nodes();
  std::vector<std::uint64_t> total(nodes.size());  // by path: its statements and above
  std::vector<std::vector<Node>> children(nodes.size());
  std::vector<Node> roots;
  // A path comes after the one it extends, so from the back each total is complete
  // before it is added to its parent's.
  for (std::size_t n = nodes.size(); n-- > 0;) {
    total[n] += nodes[n].statements;
    if (nodes[n].parent == CallPathTree::no_parent) {
      roots.push_back(static_cast<Node>(n));
    } else {
      total[nodes[n].parent] += total[n];
      children[nodes[n].parent].push_back(static_cast<Node>(n));
    }
  }

  FlameTree tree;
  // The callees of a box's paths, one group per function, in the order of the names.
  std::vector<Group> pending;
  auto add_groups = [&](const std::vector<Node>& callees, std::uint32_t below) {
    std::map<std::uint32_t, std::vector<Node>> by_function;
    for (Node callee : callees) by_function[nodes[callee].function].push_back(callee);
    std::vector<std::uint32_t> order;
    for (const auto& entry : by_function) order.push_back(entry.first);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return functions[a].name < functions[b].name;
    });
    // Last first: the pending list is taken from its back.
    for (auto function = order.rbegin(); function != order.rend(); ++function) {
      pending.push_back({std::move(by_function[*function]), below});
    }
  };
  add_groups(roots, at_the_bottom);
  while (!pending.empty()) {
    Group group = std::move(pending.back());
    pending.pop_back();
    auto index = static_cast<std::uint32_t>(tree.boxes.size());
    std::uint32_t function = nodes[group.paths.front()].function;
    FlameTree::Box box{function, 1, false, 0, 0, {}};
    for (Node path : group.paths) box.total += total[path];
    // The run of the function calling itself, level by level, and past the last level
    // the paths follow.
    std::vector<Node> level = group.paths;
    std::vector<Node> callees;
    for (std::uint32_t depth = 1; !level.empty(); ++depth) {
      std::vector<Node> next;
      for (Node path : level) {
        box.own += nodes[path].statements;
        box.cut = box.cut || nodes[path].cut;
        box.repeats = std::max(box.repeats, depth + nodes[path].repeated);
        for (Node child : children[path]) {
          (nodes[child].function == function ? next : callees).push_back(child);
        }
      }
      level = std::move(next);
    }
    if (group.below == at_the_bottom) {
      tree.bottom.push_back(index);
      tree.statements += box.total;
    } else {
      tree.boxes[group.below].above.push_back(index);
    }
    tree.boxes.push_back(std::move(box));
    add_groups(callees, index);
  }
  return tree;
}
