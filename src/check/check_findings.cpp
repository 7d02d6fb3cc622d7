/*
 * Decides for each reported fault whether it is kept and with what severity, then holds it until
 * the caller takes the sorted list. The constructor turns the settings' lists into flags indexed
 * by kind, so add settles a kind by lookup. add returns a handle through which notes and a hint
 * reach the stored entry; the handle of a dropped one holds null, so callers chain calls without
 * asking.
 */
#include "check/check_findings.hpp"

#include <algorithm>
#include <string>

#include "console/shown_text.hpp"

Findings::Findings(const CheckSettings& settings)
    : silenced_(check_kinds().size(), false),
      made_errors_(check_kinds().size(), false),
      kept_warnings_(check_kinds().size(), false),
      warnings_are_errors_(settings.warnings_are_errors),
      warnings_shown_(settings.warnings_shown) {
  for (CheckKind kind : settings.silenced) silenced_[static_cast<std::size_t>(kind)] = true;
  for (CheckKind kind : settings.made_errors) made_errors_[static_cast<std::size_t>(kind)] = true;
  for (CheckKind kind : settings.kept_warnings)
    kept_warnings_[static_cast<std::size_t>(kind)] = true;
}

Findings::Added Findings::add(CheckKind kind, Severity severity, SourceRange where,
                              CheckMessage message, std::initializer_list<std::string_view> args) {
  if (silenced_[static_cast<std::size_t>(kind)]) return Added(nullptr);
  if (severity == Severity::Warning) {
    // Tested first, so a kind made an error survives the switch that hides warnings and wins over
    // a kept warning. A fault that arrives as an error skips this block and is dropped only by
    // silencing.
    if (made_errors_[static_cast<std::size_t>(kind)]) {
      severity = Severity::Error;
    } else if (!warnings_shown_) {
      return Added(nullptr);
    } else if (warnings_are_errors_ && !kept_warnings_[static_cast<std::size_t>(kind)]) {
      severity = Severity::Error;
    }
  }
  // The handle points into the vector, and a later add may move its elements: notes and hints must
  // be finished before the next add.
  Diagnostic& added = diagnostics_.emplace_back();
  added.where = where;
  added.severity = severity;
  added.kind = kind;
  added.text = compose_shown(message, args);
  return Added(&added);
}

Findings::Added& Findings::Added::note(SourceRange where, CheckMessage message,
                                       std::initializer_list<std::string_view> args) {
  if (diagnostic_ != nullptr) diagnostic_->notes.push_back({where, compose_shown(message, args)});
  return *this;
}

Findings::Added& Findings::Added::hint(std::string_view near, std::optional<SourceRange> replaced) {
  if (diagnostic_ == nullptr) return *this;
  diagnostic_->hint = compose_shown(CheckMessage::DidYouMean, {near});
  if (replaced) diagnostic_->fix = FixHint{*replaced, std::string(near)};
  return *this;
}

std::vector<Diagnostic> Findings::take() {
  // Stable, so faults at one position stay in the order they were added.
  std::stable_sort(diagnostics_.begin(), diagnostics_.end(),
                   [](const Diagnostic& a, const Diagnostic& b) {
                     return a.where.line != b.where.line ? a.where.line < b.where.line
                                                         : a.where.column < b.where.column;
                   });
  return std::move(diagnostics_);
}
