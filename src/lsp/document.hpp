#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the character of a position is counted: the protocol's default is UTF-16 code
// units; a client may agree to UTF-8 bytes or UTF-32 code points instead.
enum class PositionEncoding { Utf8, Utf16, Utf32 };

struct Position {
  std::size_t line = 0;
  std::size_t character = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// The text of one open document, edited in place, and the two ways of counting its lines:
// the editor's (a line ends at a line feed, a carriage return and line feed, or a lone
// carriage return) for positions, and the reader's (a line ends at a line feed only) for
// the line numbers the checker reports.
class Document {
 public:
  explicit Document(std::string text = {});

  const std::string& text() const { return text_; }

  // Positions past the end of a line or of the document stand for that end. A byte that
  // is no valid UTF-8 counts as one unit in every encoding.
  std::size_t offset(Position position, PositionEncoding encoding) const;
  Position position(std::size_t offset, PositionEncoding encoding) const;

  // The units of `encoding` that the text from `begin` to `end` counts.
  std::size_t units(std::size_t begin, std::size_t end, PositionEncoding encoding) const;
  // Where line `line` of the editor's count starts; the end of the text past the last.
  std::size_t line_begin(std::size_t line) const;

  // Where line `number` of the reader (1-based) starts; the end of the text past the last.
  std::size_t reader_line_start(std::size_t number) const;

  void replace(std::size_t begin, std::size_t end, std::string_view text);
  void assign(std::string text);

 private:
  void count_lines();
  // Appends the lines that start after the bytes from `from` to `to`, in order.
  void find_line_starts(std::vector<std::size_t>& starts, std::size_t from, std::size_t to,
                        bool editor) const;
  // Line `line` of the editor's count, without its line end.
  std::string_view editor_line(std::size_t line) const;
  const std::vector<std::size_t>& editor_line_starts() const {
    return lone_returns_ ? editor_line_starts_ : reader_line_starts_;
  }

  std::string text_;
  std::vector<std::size_t> reader_line_starts_;
  // The two counts differ only where a carriage return stands alone; until one does,
  // the editor's lines are the reader's and this stays empty.
  bool lone_returns_ = false;
  std::vector<std::size_t> editor_line_starts_;
};
