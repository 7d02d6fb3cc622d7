#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "check/check_messages.hpp"
#include "check/diagnostic.hpp"
#include "check/near_name.hpp"

// The diagnostics of one check, gathered from several passes over the program. A kind
// that the settings silence costs nothing past the test.
class Findings {
 public:
  // Adds to the diagnostic it was made for, or does nothing for a silenced one.
  class Added {
   public:
    explicit Added(Diagnostic* diagnostic) : diagnostic_(diagnostic) {}
    Added& note(SourceRange where, CheckMessage message,
                std::initializer_list<std::string_view> args = {});
    Added& hint(std::string_view near, std::optional<SourceRange> replaced = std::nullopt);

   private:
    Diagnostic* diagnostic_;
  };

  explicit Findings(const CheckSettings& settings);

  Added add(CheckKind kind, Severity severity, SourceRange where, CheckMessage message,
            std::initializer_list<std::string_view> args = {});

  // A near name for a hint, while the check's budget for hints lasts: a file of many
  // misspelt names among many names would otherwise cost the square of its size.
  template <class Candidates>
  std::optional<std::string_view> near(std::string_view name, const Candidates& candidates) {
    if (candidates.size() > hint_budget_) return std::nullopt;
    hint_budget_ -= candidates.size();
    return near_name(name, candidates);
  }

  // Sorted by position.
  std::vector<Diagnostic> take();

 private:
  std::vector<bool> silenced_;
  std::vector<bool> made_errors_;
  std::vector<bool> kept_warnings_;
  bool warnings_are_errors_;
  bool warnings_shown_;
  std::size_t hint_budget_ = std::size_t{1} << 19;  // candidates weighed
  std::vector<Diagnostic> diagnostics_;
};
