#include "check/layout_check.hpp"

#include <map>
#include <optional>
#include <string>

#include "check/check_messages.hpp"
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
  // `column` and `end_column` are the word's within the line.
  void add(std::size_t line, std::string_view word, std::size_t column, std::size_t end_column,
           Findings& findings) {
    if (line != line_) flush(findings);
    if (words_.empty()) column_ = column;
    line_ = line;
    end_column_ = end_column;
    if (!words_.empty()) words_ += ' ';
    words_ += word;
  }
  void flush(Findings& findings) {
    if (!words_.empty()) {
      findings.add(CheckKind::StrayWords, Severity::Warning, {line_, column_, end_column_},
                   CheckMessage::StrayWords, {words_});
    }
    words_.clear();
  }

 private:
  std::size_t line_ = 0;
  std::size_t column_ = 1;
  std::size_t end_column_ = 1;
  std::string words_;
};

SourceRange whole_line(const ProgramLines& lines, std::size_t line) {
  return {line, 1, lines.line(line).size() + 1};
}

struct EmptyEndLine {
  std::size_t line;
  std::string function;
};

}  // namespace

std::vector<Function> read_checking_layout(const ProgramLines& lines, std::string_view text,
                                           Findings& findings) {
  // One warning for the file: an editor that writes them writes them on every line.
  std::size_t first_return = 0;
  std::size_t returns = 0;
  for (std::size_t line = 1; line <= lines.count(); ++line) {
    if (!lines.line(line).ends_with('\r')) continue;
    if (returns++ == 0) first_return = line;
  }
  if (returns != 0) {
    std::size_t end = lines.line(first_return).size();
    findings.add(CheckKind::CarriageReturn, Severity::Warning, {first_return, end, end + 1},
                 CheckMessage::CarriageReturn, {std::to_string(returns)});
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
    if (working.name.empty()) {
      if (empty_end) {
        findings.add(CheckKind::EmptyLine, Severity::Warning, {empty_end->line, 1, 1},
                     CheckMessage::EmptyLineEndsBody, {empty_end->function});
        empty_end.reset();
      }
      std::string_view word = cursor.word();
      auto column =
          static_cast<std::size_t>(word.data() - lines.line(cursor.word_line()).data()) + 1;
      strays.add(cursor.word_line(), word, column, column + word.size(), findings);
      // As the loader does: a call of the empty name runs this empty function.
      functions.push_back(std::move(working));
      continue;
    }
    strays.flush(findings);
    auto [first, added] = first_header.try_emplace(working.name, working.line);
    if (!added) {
      findings
          .add(CheckKind::DuplicateFunction, Severity::Warning, whole_line(lines, working.line),
               CheckMessage::DuplicateFunction, {working.name})
          .note(whole_line(lines, first->second), CheckMessage::FirstFunctionHere, {working.name});
    }
    empty_end.reset();
    if (cursor.last_line().empty())
      empty_end = EmptyEndLine{cursor.last_line_number(), working.name};
    functions.push_back(std::move(working));
  }
  strays.flush(findings);
  // The reader gave up inside a block that it had begun.
  if (working.line != 0) {
    findings.add(CheckKind::UnendedBlock, Severity::Warning, whole_line(lines, working.line),
                 CheckMessage::UnendedBlock, {working.name});
  }
  return functions;
}
