/*
 * Builds one string from a file's findings, in the order given, by appending to a single buffer.
 * Each finding and each note is a heading, its text and a colour reset, followed by the source
 * line and a caret line. The source line and the blanks under it are both computed from the same
 * window of the line, which keeps the caret in place when a long line is cut or a byte is shown
 * escaped.
 */
#include "check/check_report.hpp"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "console/shown_text.hpp"

namespace {

struct Palette {
  std::string_view bold, error, warning, note, caret, fix, reset;
};

// All views are empty, so the same appends write no escape sequences and the renderer needs no
// test for colour.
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
    // The replacement is printed right under the caret line and lines up with the source line
    // above it, which only makes sense when both are on that line.
    if (diagnostic.fix && diagnostic.fix->where.line == diagnostic.where.line) {
      indent(diagnostic.fix->where);
      out_ += palette_.fix;
      append_shown(out_, diagnostic.fix->text);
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
    // Drops the last newline, so the text ends without one; no findings give an empty string.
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
    // Bold is left on for the message text; the caller appends the reset after it.
    out_ += palette_.bold;
  }

  // The line as written, then a caret under the column and tildes under the rest; a long
  // line is shown around the column, and what a terminal would take as a command, escaped.
  void source(const SourceRange& where) {
    SourceWindow window = window_of(where);
    if (window.start > 0) out_ += "...";
    append_shown(out_, window.text, window.text.size());
    if (window.cut_after) out_ += "...";
    out_ += '\n';
    indent(where);
    out_ += palette_.caret;
    out_ += '^';
    // Both ends are clipped to one past the window, so the tildes stop where the shown text stops.
    std::size_t from = std::min(where.column, window.start + window.text.size() + 1);
    std::size_t to = std::min(where.end_column, window.start + window.text.size() + 1);
    // The caret has already taken one column: columns 5 to 8 are three wide and give "^~~". The
    // maximum keeps an empty range, such as 1 to 1, from wrapping below zero.
    out_.append(std::max<std::size_t>(width(window, from, to), 1) - 1, '~');
    out_ += palette_.reset;
    out_ += '\n';
  }

  // Blanks up to the column, keeping the line's tabs so that the caret lines up.
  void indent(const SourceRange& where) {
    SourceWindow window = window_of(where);
    // Three blanks stand under the "..." that source writes before a cut line.
    if (window.start > 0) out_ += "   ";
    std::size_t end = std::min(where.column - 1, window.start + window.text.size());
    for (std::size_t at = window.start; at < end;) {
      bool escaped = false;
      std::size_t piece = shown_piece(window.text, at - window.start, escaped);
      if (window.text[at - window.start] == '\t') {
        out_ += '\t';
      } else {
        // A byte shown escaped takes several columns, so it needs as many blanks as its escaped
        // text is long.
        out_.append(width(window, at + 1, at + 1 + piece), ' ');
      }
      at += piece;
    }
  }

  // The part of a line that is shown: all of it, or a piece around the column.
  struct SourceWindow {
    std::string_view text;
    std::size_t start = 0;  // bytes before it
    bool cut_after = false;
  };

  SourceWindow window_of(const SourceRange& where) const {
    std::string_view line = lines_.line(where.line);
    // A carriage return would take the caret line back over the source line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() <= shown_line_limit) return {line};
    // Steps back over UTF-8 continuation bytes (10xxxxxx), so that a cut never splits a character.
    auto character_start = [&](std::size_t at) {
      while (at > 0 && at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
        --at;
      return at;
    };
    // A column in the first half of the limit shows the line from its start; one further on gets
    // about a quarter of the limit as context before it.
    std::size_t start = where.column - 1 > shown_line_limit / 2
                            ? character_start(where.column - 1 - shown_line_limit / 4)
                            : 0;
    std::size_t end = character_start(std::min(line.size(), start + shown_line_limit));
    return {line.substr(start, end - start), start, end < line.size()};
  }

  // The columns that the bytes from column `from` to `to` (1-based, one past) take.
  static std::size_t width(const SourceWindow& window, std::size_t from, std::size_t to) {
    std::size_t columns = 0;
    for (std::size_t at = from - 1; at + 1 < to && at < window.start + window.text.size();) {
      bool escaped = false;
      std::size_t offset = at - window.start;
      std::size_t piece = shown_piece(window.text, offset, escaped);
      // An unescaped piece counts as one column however many bytes it has.
      columns += escaped ? shown(window.text.substr(offset, 1)).size() : 1;
      at += piece;
    }
    return columns;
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
  // A NO_COLOR that is set but empty counts as not set.
  const char* no_colour = std::getenv("NO_COLOR");
  return (no_colour == nullptr || *no_colour == '\0') && ::isatty(STDERR_FILENO) == 1;
}
