#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// k for a name "$k" (k in decimal without leading zeros), the name under which a call
// binds its k-th argument; none for any other name.
inline std::optional<std::uint64_t> parameter_number(std::string_view name) {
  if (name.size() < 2 || name[0] != '$') return std::nullopt;
  std::string_view digits = name.substr(1);
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  std::uint64_t k = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return k;
}

// The name "$k"; built by appending, where gcc's overlap warning misfires on a chain of +.
inline std::string parameter_name(std::uint64_t k) {
  std::string name = "$";
  name += std::to_string(k);
  return name;
}
