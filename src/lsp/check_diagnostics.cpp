/*
 * Runs the checker over the document's whole text and turns its findings into protocol JSON. One
 * function reports them as diagnostics, the other offers their proposed fixes as edits; each runs
 * the checker afresh, so neither depends on an earlier call of the other. Both go through span_of,
 * which turns the checker's lines and columns into byte offsets, and then range_json, which
 * expresses those offsets in the client's encoding.
 */
#include "lsp/check_diagnostics.hpp"

#include <string>

#include "check/program_check.hpp"
#include "lsp/text_range.hpp"

namespace {

constexpr int severity_error = 1;
constexpr int severity_warning = 2;

struct Span {
  std::size_t begin;
  std::size_t end;
};

// Lines and columns count from 1, hence the two subtractions: on a line that starts at offset 20,
// columns 5 to 8 give offsets 24 to 27. The line is looked up in the reader's count, because the
// editor's count moves ahead of it after a lone carriage return.
Span span_of(const Document& document, const SourceRange& where) {
  std::size_t start = document.reader_line_start(where.line);
  return {start + where.column - 1, start + where.end_column - 1};
}

nlohmann::json range_of(const Document& document, const SourceRange& where,
                        PositionEncoding encoding) {
  Span span = span_of(document, where);
  return range_json(document, span.begin, span.end, encoding);
}

}  // namespace

nlohmann::json check_diagnostics(const Document& document, const std::string& uri,
                                 PositionEncoding encoding, bool related_information) {
  nlohmann::json diagnostics = nlohmann::json::array();
  for (const Diagnostic& diagnostic : check_program_text(document.text())) {
    std::string message = diagnostic.text;
    if (!diagnostic.hint.empty()) message += "; " + diagnostic.hint;
    nlohmann::json related = nlohmann::json::array();
    for (const DiagnosticNote& note : diagnostic.notes) {
      if (related_information) {
        related.push_back(
            {{"location", {{"uri", uri}, {"range", range_of(document, note.where, encoding)}}},
             {"message", note.text}});
      } else {
        // A client that shows no related information still gets to read the notes.
        message += "\nline " + std::to_string(note.where.line) + ": " + note.text;
      }
    }
    nlohmann::json entry = {
        {"range", range_of(document, diagnostic.where, encoding)},
        {"severity", diagnostic.severity == Severity::Error ? severity_error : severity_warning},
        {"source", "tacit"},
        {"code", std::string(check_kind_name(diagnostic.kind))},
        {"message", message}};
    // Empty when the finding has no notes or when they went into the message; the field is then
    // left out.
    if (!related.empty()) entry["relatedInformation"] = std::move(related);
    diagnostics.push_back(std::move(entry));
  }
  return diagnostics;
}

nlohmann::json check_fixes(const Document& document, const std::string& uri, std::size_t begin,
                           std::size_t end, PositionEncoding encoding) {
  nlohmann::json actions = nlohmann::json::array();
  for (const Diagnostic& diagnostic : check_program_text(document.text())) {
    Span at = span_of(document, diagnostic.where);
    // Touching counts as meeting: a finding at 24 to 27 is still offered for a cursor at 27, where
    // begin and end are both 27, but not for one at 28.
    if (!diagnostic.fix || at.end < begin || at.begin > end) continue;
    nlohmann::json edit = {{"range", range_of(document, diagnostic.fix->where, encoding)},
                           {"newText", diagnostic.fix->text}};
    actions.push_back({{"title", "Replace with '" + diagnostic.fix->text + "'"},
                       {"kind", "quickfix"},
                       {"isPreferred", true},
                       {"edit", {{"changes", {{uri, nlohmann::json::array({edit})}}}}}});
  }
  return actions;
}
