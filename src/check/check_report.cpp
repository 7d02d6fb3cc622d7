#include "check/check_report.hpp"

#include <cstdlib>
#include <unistd.h>

namespace {

struct Palette {
  std::string_view bold, error, warning, note, caret, fix, reset;
};

constexpr Palette plain{};
constexpr Palette coloured{"\033[1m",    "\033[1;31m", "\033[1;35m", "\033[1;36m",
                           "\033[1;32m", "\033[32m",   "\033[0m"};

class Renderer {
 public:
  Renderer(std::string_view path, const ProgramLines& lines, const Palette& palette)
      : path_(path), lines_(lines), palette_(palette) {}

  void diagnostic(const Diagnostic& diagnostic) {
    bool error = diagnostic.severity == Severity::Error;
    heading(diagnostic.where, error ? palette_.error : palette_.warning,
            error ? "error" : "warning");
    out_ += diagnostic.text;
    if (!diagnostic.hint.empty()) {
      out_ += "; ";
      out_ += diagnostic.hint;
    }
    out_ += " [-W";
    out_ += check_kind_name(diagnostic.kind);
    out_ += "]";
    out_ += palette_.reset;
    out_ += '\n';
    source(diagnostic.where);
    if (diagnostic.fix && diagnostic.fix->where.line == diagnostic.where.line) {
      indent(diagnostic.fix->where);
      out_ += palette_.fix;
      out_ += diagnostic.fix->text;
      out_ += palette_.reset;
      out_ += '\n';
    }
    for (const DiagnosticNote& note : diagnostic.notes) {
      heading(note.where, palette_.note, "note");
      out_ += note.text;
      out_ += palette_.reset;
      out_ += '\n';
      source(note.where);
    }
  }

  std::string take() {
    if (!out_.empty()) out_.pop_back();
    return std::move(out_);
  }

 private:
  void heading(const SourceRange& where, std::string_view colour, std::string_view severity) {
    out_ += palette_.bold;
    out_ += path_;
    out_ += ':';
    out_ += std::to_string(where.line);
    out_ += ':';
    out_ += std::to_string(where.column);
    out_ += ": ";
    out_ += colour;
    out_ += severity;
    out_ += ": ";
    out_ += palette_.reset;
    out_ += palette_.bold;
  }

  // The line as written, then a caret under the column and tildes under the rest.
  void source(const SourceRange& where) {
    std::string_view line = shown(where.line);
    out_ += line;
    out_ += '\n';
    indent(where);
    out_ += palette_.caret;
    out_ += '^';
    for (std::size_t column = where.column + 1; column < where.end_column && column <= line.size();
         ++column) {
      out_ += '~';
    }
    out_ += palette_.reset;
    out_ += '\n';
  }

  // Blanks up to the column, keeping the line's tabs so that the caret lines up.
  void indent(const SourceRange& where) {
    std::string_view line = shown(where.line);
    for (std::size_t at = 0; at + 1 < where.column; ++at)
      out_ += at < line.size() && line[at] == '\t' ? '\t' : ' ';
  }

  // A carriage return would take the caret line back over the source line.
  std::string_view shown(std::size_t line) const {
    std::string_view text = lines_.line(line);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
  }

  std::string_view path_;
  const ProgramLines& lines_;
  const Palette& palette_;
  std::string out_;
};

}  // namespace

std::string render_diagnostics(std::string_view path, const ProgramLines& lines,
                               const std::vector<Diagnostic>& diagnostics, bool colour) {
  Renderer renderer(path, lines, colour ? coloured : plain);
  for (const Diagnostic& diagnostic : diagnostics) renderer.diagnostic(diagnostic);
  return renderer.take();
}

bool standard_error_takes_colour() {
  const char* no_colour = std::getenv("NO_COLOR");
  return (no_colour == nullptr || *no_colour == '\0') && ::isatty(STDERR_FILENO) == 1;
}
