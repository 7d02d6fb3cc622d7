/*
 * Keeps the last hits of each breakpoint while a run is replayed, then walks them from the latest
 * back to choose where a run going backwards stops, using up ignore counts on the way.
 */
#include "debug/backward_hits.hpp"

#include <algorithm>
#include <vector>

void BackwardHits::note(std::uint64_t step, const Breakpoint& breakpoint) {
  std::deque<Hit>& hits = kept_[breakpoint.number];
  hits.push_back({step, breakpoint.number, breakpoint.temporary});
  // With an ignore count of 2 the last three hits stay: two to pass and one to stop at.
  if (hits.size() > breakpoint.ignore_count + 1) hits.pop_front();
}

std::optional<BackwardHits::Hit> BackwardHits::settle(Breakpoints& breakpoints,
                                                      std::uint64_t since) {
  std::vector<Hit> latest_first;
  for (const auto& [number, hits] : kept_) {
    latest_first.insert(latest_first.end(), hits.begin(), hits.end());
  }
  // Two breakpoints at one statement: the first set is the one a forward run names.
  std::sort(latest_first.begin(), latest_first.end(), [](const Hit& a, const Hit& b) {
    return a.step != b.step ? a.step > b.step : a.number < b.number;
  });
  kept_.clear();
  // Hits at steps 5, 9 and 14 with an ignore count of 2: 14 and 9 are passed and 5 is the stop,
  // unless `since` is above 5.
  for (const Hit& hit : latest_first) {
    if (hit.step < since) break;
    Breakpoint* breakpoint = breakpoints.find(hit.number);
    if (breakpoint == nullptr) continue;
    if (breakpoint->ignore_count == 0) return hit;
    --breakpoint->ignore_count;
  }
  return std::nullopt;
}
