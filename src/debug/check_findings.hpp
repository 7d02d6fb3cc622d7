#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/messages.hpp"
#include "debug/diagnostic.hpp"
#include "debug/program_check.hpp"

// The diagnostics of one check, gathered from several passes over the program. A kind
// that the settings silence costs nothing past the test.
class Findings {
 public:
  // Adds to the diagnostic it was made for, or does nothing for a silenced one.
  class Added {
   public:
    explicit Added(Diagnostic* diagnostic) : diagnostic_(diagnostic) {}
    Added& note(SourceRange where, Message message,
                std::initializer_list<std::string_view> args = {});
    Added& hint(std::string_view near, std::optional<SourceRange> replaced = std::nullopt);

   private:
    Diagnostic* diagnostic_;
  };

  explicit Findings(const CheckSettings& settings);

  Added add(CheckKind kind, Severity severity, SourceRange where, Message message,
            std::initializer_list<std::string_view> args = {});

  // Sorted by position, with --werror applied.
  std::vector<Diagnostic> take();

 private:
  std::vector<bool> silenced_;
  bool warnings_are_errors_;
  std::vector<Diagnostic> diagnostics_;
};
