#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The number of single-byte insertions, deletions and substitutions that turn `a` into
// `b`, or any number above `limit` when it takes more than `limit`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

// The candidate nearest to a name that a program misspelt, for a "did you mean" hint:
// within one edit of a short name, two of a longer one; the first of equally near ones.
// Names of one or two bytes are all near one another, so they get none.
template <class Candidates>
std::optional<std::string_view> near_name(std::string_view name, const Candidates& candidates) {
  if (name.size() < 3) return std::nullopt;
  const std::size_t limit = name.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  std::size_t best_distance = limit + 1;
  for (const auto& candidate : candidates) {
    std::string_view text = candidate;
    if (text == name) continue;
    std::size_t distance = edit_distance(name, text, best_distance - 1);
    if (distance < best_distance) {
      best = text;
      best_distance = distance;
    }
  }
  return best;
}
