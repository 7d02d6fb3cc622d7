/*
 * Cuts a closure of functions into parts of limited instruction count, keeping functions that call
 * each other in a cycle together. The recursions come callees first and are packed greedily in
 * that order, so a part calls only into itself or earlier parts. Functions are named throughout by
 * their index in the closure, callees included.
 */
#include "interpreter/compile_order.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t unvisited = std::numeric_limits<std::size_t>::max();

// The closure's recursions (its strongly connected components), each a function alone
// where it calls none that calls it back, callees' before their callers': Tarjan's
// algorithm, without recursion, since a chain of calls may be thousands of functions long.
std::vector<std::vector<std::size_t>> recursions(const std::vector<CallNode>& closure) {
  const std::size_t count = closure.size();
  std::vector<std::size_t> order(count, unvisited);
  std::vector<std::size_t> low(count, 0);
  std::vector<bool> open(count, false);
  std::vector<std::size_t> path;
  std::vector<std::vector<std::size_t>> found;
  std::size_t visited = 0;
  struct Step {
    std::size_t node;
    std::size_t next_callee;
  };
  std::vector<Step> calls;
  auto enter = [&](std::size_t node) {
    order[node] = low[node] = visited++;
    path.push_back(node);
    open[node] = true;
    calls.push_back({node, 0});
  };
  for (std::size_t root = 0; root < count; ++root) {
    if (order[root] != unvisited) continue;
    enter(root);
    while (!calls.empty()) {
      const std::size_t node = calls.back().node;
      if (calls.back().next_callee < closure[node].callees.size()) {
        // Advanced before `enter`, which may reallocate `calls`; the caller later resumes at its
        // next callee.
        const std::size_t callee = closure[node].callees[calls.back().next_callee++];
        if (order[callee] == unvisited) {
          enter(callee);
        } else if (open[callee]) {
          // A callee no longer open belongs to a finished recursion and must not lower `low`.
          low[node] = std::min(low[node], order[callee]);
        }
        continue;
      }
      calls.pop_back();
      // With 0 and 1 calling each other, `low[1]` is 0, not its order 1, so 1 stays on the path
      // until 0 closes both.
      if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[node]);
      if (low[node] != order[node]) continue;
      std::vector<std::size_t>& recursion = found.emplace_back();
      std::size_t member = 0;
      do {
        member = path.back();
        path.pop_back();
        open[member] = false;
        recursion.push_back(member);
      } while (member != node);
    }
  }
  return found;
}

}  // namespace

std::vector<std::vector<std::size_t>> split_by_calls(const std::vector<CallNode>& closure,
                                                     std::size_t part_instructions) {
  std::vector<std::vector<std::size_t>> parts;
  std::size_t size = 0;
  for (const std::vector<std::size_t>& recursion : recursions(closure)) {
    std::size_t added = 0;
    for (std::size_t member : recursion) added += closure[member].instructions;
    // With a limit of 100, recursions of 60, 30 and 20 give parts of 90 and 20. One larger than
    // the limit is never split, so its part exceeds it.
    if (parts.empty() || (size > 0 && size + added > part_instructions)) {
      parts.emplace_back();
      size = 0;
    }
    parts.back().insert(parts.back().end(), recursion.begin(), recursion.end());
    size += added;
  }
  for (std::vector<std::size_t>& part : parts) std::sort(part.begin(), part.end());
  return parts;
}
