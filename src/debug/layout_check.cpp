/*
 * Reads the functions of a program with the ordinary function reader and adds findings about its
 * layout on the way. The reader works through a cursor that remembers the last word and line,
 * which is how a finding gets its place after read_function() has returned. Carriage returns are
 * looked for first, in a pass of their own; everything else comes from the one loop over the
 * blocks.
 */
#include "debug/layout_check.hpp"

#include <map>
#include <optional>
#include <string>

#include "program/function_reader.hpp"
#include "program/text_cursor.hpp"

namespace {

// The program text under the function reader, remembering where its last word and its
// last line were.
class RecordingCursor {
 public:
  explicit RecordingCursor(std::string_view text) : cursor_(text) {}

  std::string_view read_word() {
    word_ = cursor_.read_word();
    word_line_ = cursor_.line();
    return word_;
  }
  void discard_line() { cursor_.discard_line(); }
  std::string_view read_line() {
    // Taken before the read, which moves the cursor on; afterwards it would no longer be sure to
    // name the line returned.
    line_number_ = cursor_.line();
    line_ = cursor_.read_line();
    return line_;
  }
  std::size_t body_lines() const { return cursor_.body_lines(); }
  bool failed() const { return cursor_.failed(); }
  std::size_t line() const { return cursor_.line(); }

  std::string_view word() const { return word_; }
  std::size_t word_line() const { return word_line_; }
  std::string_view last_line() const { return line_; }
  std::size_t last_line_number() const { return line_number_; }

 private:
  TextCursor cursor_;
  std::string_view word_;
  std::size_t word_line_ = 0;
  std::string_view line_;
  std::size_t line_number_ = 0;
};

// The stray words of one line, reported together.
class StrayLine {
 public:
  // Words of one line are joined by spaces, and a word from another line first reports those held.
  // The caller must flush after the last word, or that line is lost.
  void add(std::size_t line, std::string_view word, Findings& findings) {
    if (line != line_) flush(findings);
    line_ = line;
    if (!words_.empty()) words_ += ' ';
    words_ += word;
  }
  // Does nothing when no words are held, so it can be called at every block.
  void flush(Findings& findings) {
    if (!words_.empty()) findings.add(line_, Message::CheckStrayWords, {words_});
    words_.clear();
  }

 private:
  std::size_t line_ = 0;
  std::string words_;
};

struct EmptyEndLine {
  std::size_t line;
  std::string function;
};

}  // namespace

std::vector<Function> read_checking_layout(const ProgramLines& lines, std::string_view text,
                                           Findings& findings) {
  for (std::size_t line = 1; line <= lines.count(); ++line) {
    if (lines.line(line).ends_with('\r')) findings.add(line, Message::CheckCarriageReturn);
  }
  std::vector<Function> functions;
  std::map<std::string, std::size_t, std::less<>> first_header;
  // A body ended by an empty line is a fault only when stray words follow before a block.
  std::optional<EmptyEndLine> empty_end;
  StrayLine strays;
  RecordingCursor cursor(text);
  Function working;
  for (;;) {
    read_function(cursor, working);
    if (cursor.failed()) break;
    // An empty name means that the reader met a stray word instead of a block.
    if (working.name.empty()) {
      if (empty_end) {
        findings.add(empty_end->line, Message::CheckEmptyLineEndsBody, {empty_end->function});
        // Reset so that the body is reported once, however many stray words follow it.
        empty_end.reset();
      }
      strays.add(cursor.word_line(), cursor.word(), findings);
      continue;
    }
    strays.flush(findings);
    auto [first, added] = first_header.try_emplace(working.name, working.line);
    if (!added) {
      findings.add(working.line, Message::CheckDuplicateFunction,
                   {working.name, std::to_string(first->second)});
    }
    // Another block came directly after the earlier body, so its empty line did no harm and is
    // forgotten.
    empty_end.reset();
    // The name is copied here, before `working` is moved from below.
    if (cursor.last_line().empty()) empty_end = EmptyEndLine{cursor.last_line_number(), working.name};
    functions.push_back(std::move(working));
  }
  // Stray words at the end of the text have no later block to flush them.
  strays.flush(findings);
  // The reader gave up inside a block that it had begun.
  if (working.line != 0) findings.add(working.line, Message::CheckUnendedBlock, {working.name});
  return functions;
}
