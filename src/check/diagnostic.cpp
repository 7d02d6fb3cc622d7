#include "check/diagnostic.hpp"

#include <array>

namespace {

// In the order of CheckKind, so that the assertion below catches a row left out.
constexpr auto kind_names = std::to_array<std::string_view>({
    "no-main",
    "undeclared",
    "maybe-undeclared",
    "vector-as-value",
    "unbound-parameter",
    "maybe-unbound-parameter",
    "undefined-function",
    "missing-label",
    "index-out-of-range",
    "division-by-zero",
    "immediate-out-of-range",
    "empty-value",
    "invalid-size",
    "arity",
    "no-return-value",
    "unknown-mnemonic",
    "blank-line",
    "operand-count",
    "duplicate-function",
    "stray-words",
    "crlf",
    "empty-line",
    "unended-block",
});
static_assert(kind_names.size() == static_cast<std::size_t>(CheckKind::UnendedBlock) + 1);

}  // namespace

std::string_view check_kind_name(CheckKind kind) {
  return kind_names[static_cast<std::size_t>(kind)];
}

std::optional<CheckKind> find_check_kind(std::string_view name) {
  for (std::size_t i = 0; i < kind_names.size(); ++i) {
    if (kind_names[i] == name) return static_cast<CheckKind>(i);
  }
  return std::nullopt;
}

const std::vector<CheckKind>& check_kinds() {
  static const std::vector<CheckKind> kinds = [] {
    std::vector<CheckKind> all;
    for (std::size_t i = 0; i < kind_names.size(); ++i) all.push_back(static_cast<CheckKind>(i));
    return all;
  }();
  return kinds;
}
