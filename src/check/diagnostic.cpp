/*
 * Maps kinds of finding to their names and back. The name table and the enumeration expand the
 * same list, so a kind's value is its index in the table, and both the search by name and the list
 * of all kinds rely on that.
 */
#include "check/diagnostic.hpp"

#include <array>

namespace {

constexpr auto kind_names = std::to_array<std::string_view>({
#define TACIT_CHECK_KIND_NAME(kind, name) name,
    TACIT_CHECK_KINDS(TACIT_CHECK_KIND_NAME)
#undef TACIT_CHECK_KIND_NAME
});

struct FormerName {
  std::string_view name;
  CheckKind kind;
};
constexpr FormerName former_names[] = {{"no-main", CheckKind::MissingMain},
                                       {"no-return-value", CheckKind::MissingReturn}};

}  // namespace

std::string_view check_kind_name(CheckKind kind) {
  return kind_names[static_cast<std::size_t>(kind)];
}

std::optional<CheckKind> find_check_kind(std::string_view name) {
  for (std::size_t i = 0; i < kind_names.size(); ++i) {
    if (kind_names[i] == name) return static_cast<CheckKind>(i);
  }
  // Former names are tried last and give the present kind: "no-main" finds MissingMain.
  for (const FormerName& former : former_names) {
    if (former.name == name) return former.kind;
  }
  return std::nullopt;
}

const std::vector<CheckKind>& check_kinds() {
  // Built on the first call and shared from then on.
  static const std::vector<CheckKind> kinds = [] {
    std::vector<CheckKind> all;
    for (std::size_t i = 0; i < kind_names.size(); ++i) all.push_back(static_cast<CheckKind>(i));
    return all;
  }();
  return kinds;
}
