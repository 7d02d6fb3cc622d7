#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The K-th of N slices of a sorted list (--shard K/N): the items from (K-1)*size/N up to
// K*size/N, so the slices cover the list once, differ in length by one at most, and are
// the same on every machine that sees the same names.
struct Shard {
  std::size_t index = 1;  // K, from 1
  std::size_t count = 1;  // N

  // More slices than any CI matrix or job array has.
  static constexpr std::size_t max_count = 1'000'000;

  static std::optional<Shard> parse(std::string_view text);  // "K/N", 1 <= K <= N <= max_count
  std::string shown() const;                                 // "K/N"

  template <typename Item>
  std::vector<Item> of(std::vector<Item> items) const {
    const std::size_t size = items.size();
    const auto end = items.begin() + static_cast<std::ptrdiff_t>(bound(size, index));
    items.erase(end, items.end());
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(bound(size, index - 1)));
    return items;
  }

 private:
  std::size_t bound(std::size_t size, std::size_t slices) const;
};
