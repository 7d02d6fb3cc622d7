/*
 * Collects the findings of a check and, when asked to, sorts them by line and writes each as a
 * warning with the program's path.
 */
#include "debug/check_findings.hpp"

#include <algorithm>

void Findings::add(std::size_t line, Message message, std::initializer_list<std::string_view> args) {
  Finding& finding = findings_.emplace_back(Finding{line, message, {}});
  // Arguments beyond the finding's own places are dropped.
  std::copy_n(args.begin(), std::min(args.size(), finding.args.size()), finding.args.begin());
}

void Findings::write(std::string_view path) {
  // Stable: findings of one line stay in the order they were added.
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  for (const Finding& finding : findings_) {
    // A message ignores the arguments it has no place for.
    warn(finding.message, {path, std::to_string(finding.line), finding.args[0], finding.args[1],
                           finding.args[2], finding.args[3]});
  }
}
