/*
 * Runs the program checker over a text and copies each finding into the library's public form.
 */
#include <string>

#include "check/program_check.hpp"
#include "tacit/tacit.hpp"

namespace tacit {

std::vector<Diagnostic> check(std::string_view text) {
  std::vector<Diagnostic> found;
  for (const ::Diagnostic& diagnostic : check_program_text(text)) {
    // Inside this namespace a plain Diagnostic is the library's own, hence the leading `::` for
    // the checker's; any severity but Error becomes Warning.
    found.push_back({
        .line = static_cast<std::uint32_t>(diagnostic.where.line),
        .column = static_cast<std::uint32_t>(diagnostic.where.column),
        .severity = diagnostic.severity == ::Severity::Error ? Severity::Error : Severity::Warning,
        .kind = std::string(check_kind_name(diagnostic.kind)),
        .text = diagnostic.text,
    });
  }
  return found;
}

}  // namespace tacit
