#include "lsp/check_diagnostics.hpp"

#include <string>

#include "debug/program_check.hpp"
#include "lsp/text_range.hpp"

namespace {

constexpr int severity_error = 1;
constexpr int severity_warning = 2;

nlohmann::json range_of(const Document& document, const SourceRange& where,
                        PositionEncoding encoding) {
  std::size_t start = document.reader_line_start(where.line);
  return range_json(document, start + where.column - 1, start + where.end_column - 1, encoding);
}

}  // namespace

nlohmann::json check_diagnostics(const Document& document, PositionEncoding encoding) {
  nlohmann::json diagnostics = nlohmann::json::array();
  for (const Diagnostic& diagnostic : check_program_text(document.text())) {
    std::string message = diagnostic.text;
    if (!diagnostic.hint.empty()) message += "; " + diagnostic.hint;
    // The notes point elsewhere in the same text; the protocol's related information
    // would want the document's address for each.
    for (const DiagnosticNote& note : diagnostic.notes) {
      message += "\nline " + std::to_string(note.where.line) + ": " + note.text;
    }
    diagnostics.push_back(
        {{"range", range_of(document, diagnostic.where, encoding)},
         {"severity", diagnostic.severity == Severity::Error ? severity_error : severity_warning},
         {"source", "tacit"},
         {"code", std::string(check_kind_name(diagnostic.kind))},
         {"message", message}});
  }
  return diagnostics;
}
