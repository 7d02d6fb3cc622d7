/*
 * Builds the outline of a program text and answers where an offset falls in it. outline_program
 * runs the program's own function reader over a cursor that notes the place of each word and line,
 * then joins those places with the statements read. Blocks and statements are appended in text
 * order, and the lookups by offset are binary searches that depend on that order. Names and
 * operands are read from the stored lines on demand, so the text must outlive the outline.
 */
#include "lsp/program_outline.hpp"

#include <algorithm>
#include <utility>

#include "program/characters.hpp"
#include "program/function_reader.hpp"
#include "program/text_cursor.hpp"

namespace {

// The text under the function reader, remembering where the words and lines it handed
// out stand.
class SiteCursor {
 public:
  explicit SiteCursor(std::string_view text) : text_(text), cursor_(text) {}

  // A word is noted only when the read succeeds, so the count of words tells how much of a header
  // was there.
  std::string_view read_word() {
    std::string_view word = cursor_.read_word();
    if (!cursor_.failed()) words_.push_back(offset_of(word));
    return word;
  }
  void discard_line() { cursor_.discard_line(); }
  std::string_view read_line() {
    std::string_view line = cursor_.read_line();
    if (!cursor_.failed()) lines_.push_back(line);
    return line;
  }
  std::size_t body_lines() const { return cursor_.body_lines(); }
  bool failed() const { return cursor_.failed(); }
  std::size_t line() const { return cursor_.line(); }

  // Holds only for a view into text_: the offset is the distance between the two data pointers.
  std::size_t offset_of(std::string_view part) const {
    return static_cast<std::size_t>(part.data() - text_.data());
  }
  // What the last pass of the reader read: the offsets of its words, its lines.
  std::vector<std::size_t> take_words() { return std::exchange(words_, {}); }
  std::vector<std::string_view> take_lines() { return std::exchange(lines_, {}); }

 private:
  std::string_view text_;
  TextCursor cursor_;
  std::vector<std::size_t> words_;
  std::vector<std::string_view> lines_;
};

}  // namespace

ProgramOutline outline_program(std::string_view text) {
  ProgramOutline outline;
  SiteCursor cursor(text);
  Function working;
  for (;;) {
    read_function(cursor, working);
    std::vector<std::size_t> words = cursor.take_words();
    std::vector<std::string_view> lines = cursor.take_lines();
    // A stray word, the end, or a header cut short.
    if (working.line == 0 || words.size() < 2) {
      if (cursor.failed()) break;
      continue;
    }
    FunctionSite& site = outline.functions.emplace_back();
    site.name = std::move(working.name);
    site.header_begin = words[0];
    site.name_begin = words[1];
    site.ended = !cursor.failed();
    site.end = text.size();
    // The last line read is the end line. The 1 steps over its line feed, and min covers a text
    // that stops without one: an end line of 7 bytes at offset 40 gives 48, or 47 when the text
    // ends there.
    if (site.ended && !lines.empty()) {
      site.end = std::min(text.size(), cursor.offset_of(lines.back()) + lines.back().size() + 1);
    }
    site.statements.reserve(working.statements.size());
    for (std::size_t i = 0; i < working.statements.size(); ++i) {
      // Line i belongs to statement i; the end line comes after them and is not reached.
      site.statements.push_back({cursor.offset_of(lines[i]), lines[i], working.statements[i].type});
    }
    if (cursor.failed()) break;
  }
  return outline;
}

Stmt StatementSite::statement() const {
  Stmt stmt;
  // A line of no statement keeps the reader's empty one, without its warning again.
  if (recognised(type)) read_statement(line, stmt);
  return stmt;
}

const FunctionSite* ProgramOutline::function(std::string_view name) const {
  auto found = std::find_if(functions.begin(), functions.end(), [&](const FunctionSite& site) {
    return site.ended && site.name == name;
  });
  return found == functions.end() ? nullptr : &*found;
}

const FunctionSite* ProgramOutline::function_at(std::size_t offset) const {
  auto after = std::upper_bound(
      functions.begin(), functions.end(), offset,
      [](std::size_t at, const FunctionSite& site) { return at < site.header_begin; });
  if (after == functions.begin()) return nullptr;
  const FunctionSite& site = *std::prev(after);
  // An unended block also holds the offset at the very end of the text, where its next character
  // would be typed. Offsets between two blocks belong to neither.
  return offset < site.end || (!site.ended && offset <= site.end) ? &site : nullptr;
}

FunctionNames FunctionSite::names() const {
  FunctionNames names;
  // The statement index goes in with each declared name, in text order.
  for (std::uint32_t i = 0; i < statements.size(); ++i) {
    const StatementSite& site = statements[i];
    if (site.type == StmtType::DeclareScalar || site.type == StmtType::DeclareVector)
      names.add(i, site.type, site.statement().operand1);
  }
  return names;
}

const StatementSite* FunctionSite::statement_at(std::size_t offset) const {
  auto after = std::upper_bound(
      statements.begin(), statements.end(), offset,
      [](std::size_t at, const StatementSite& site) { return at < site.line_begin; });
  if (after == statements.begin()) return nullptr;
  const StatementSite& site = *std::prev(after);
  // The offset just past the last character still counts as on the line.
  return offset <= site.line_begin + site.line.size() ? &site : nullptr;
}

LineSpan written_operand(std::string_view line, LineSpan span) {
  std::string_view text = line.substr(span.begin, span.end - span.begin);
  std::size_t first = text.find_first_not_of(' ');
  // An operand of spaces alone gives an empty span at its end. Otherwise both ends move inwards: "
  // ab  " at 4 to 9 becomes 5 to 7.
  if (first == std::string_view::npos) return {span.end, span.end};
  return {span.begin + first, span.begin + text.find_last_not_of(' ') + 1};
}
