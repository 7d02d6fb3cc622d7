/*
 * Parses K/N and works out where a slice begins and ends.
 */
#include "batch/shard.hpp"

#include <charconv>

namespace {

std::optional<std::size_t> whole_number(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that is no digit, so 3x fails on end, as does the
  // second slash in 1/2/3.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<Shard> Shard::parse(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto index = whole_number(text.substr(0, slash));
  const auto count = whole_number(text.substr(slash + 1));
  if (!index || !count || *index < 1 || *index > *count || *count > max_count) return std::nullopt;
  return Shard{*index, *count};
}

std::string Shard::shown() const { return std::to_string(index) + "/" + std::to_string(count); }

// Ten items in three slices end at 3, 6 and 10; for the second, 10/3*2 + 1*2/3 = 6 + 0.
std::size_t Shard::bound(std::size_t size, std::size_t slices) const {
  // size * slices / count, in parts whose products stay below max_count squared.
  return size / count * slices + size % count * slices / count;
}
