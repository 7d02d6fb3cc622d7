#include "lsp/document.hpp"

#include <algorithm>
#include <cstring>

namespace {

// The length in bytes of the UTF-8 sequence at the front of `text`, 1 for a byte that
// starts none; and how many units of `encoding` it counts for.
struct CodePoint {
  std::size_t bytes;
  std::size_t units;
};

CodePoint code_point(std::string_view text, PositionEncoding encoding) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || length > text.size()) return {1, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return {1, 1};
  }
  switch (encoding) {
    case PositionEncoding::Utf8: return {length, length};
    case PositionEncoding::Utf16: return {length, length == 4 ? 2u : 1u};
    case PositionEncoding::Utf32: break;
  }
  return {length, 1};
}

}  // namespace

Document::Document(std::string text) : text_(std::move(text)) { count_lines(); }

void Document::assign(std::string text) {
  text_ = std::move(text);
  count_lines();
}

void Document::replace(std::size_t begin, std::size_t end, std::string_view text) {
  begin = std::min(begin, text_.size());
  end = std::clamp(end, begin, text_.size());
  text_.replace(begin, end - begin, text);
  // A line starts after a line break, and whether a byte is one depends on it and on the
  // byte after it. So only the starts after the bytes from the one before the change to
  // the one after it are found again; the later ones move by the change in length.
  const std::size_t first_break = begin == 0 ? 0 : begin - 1;
  const std::size_t old_last_start = end + 1;
  const std::size_t new_breaks_end = std::min(begin + text.size() + 1, text_.size());
  for (bool editor : {true, false}) {
    std::vector<std::size_t> found;
    find_line_starts(found, first_break, new_breaks_end, editor);
    if (editor && !lone_returns_) {
      std::vector<std::size_t> reader;
      find_line_starts(reader, first_break, new_breaks_end, false);
      if (found == reader) continue;
      // The first lone carriage return: from here on the editor's lines are kept apart.
      lone_returns_ = true;
      editor_line_starts_ = reader_line_starts_;
    }
    std::vector<std::size_t>& starts = editor ? editor_line_starts_ : reader_line_starts_;
    auto from = std::upper_bound(starts.begin(), starts.end(), first_break);
    auto to = std::upper_bound(from, starts.end(), old_last_start);
    for (auto later = to; later != starts.end(); ++later)
      *later = *later - (end - begin) + text.size();
    auto at = starts.erase(from, to) - starts.begin();
    // Grown by an eighth, not doubled, when an edit adds lines past the room.
    if (starts.size() + found.size() > starts.capacity()) {
      starts.reserve(starts.size() + found.size() + starts.size() / 8);
    }
    starts.insert(starts.begin() + at, found.begin(), found.end());
  }
}

void Document::count_lines() {
  // Sized once: a document of short lines holds more offsets than text.
  const auto feeds = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
  reader_line_starts_ = {};
  reader_line_starts_.reserve(feeds + 1);
  reader_line_starts_.push_back(0);
  find_line_starts(reader_line_starts_, 0, text_.size(), false);
  editor_line_starts_ = {};
  lone_returns_ = false;
  for (std::size_t at = text_.find('\r'); at != std::string::npos; at = text_.find('\r', at + 1)) {
    if (at + 1 == text_.size() || text_[at + 1] != '\n') {
      lone_returns_ = true;
      break;
    }
  }
  if (!lone_returns_) return;
  const auto returns = static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\r'));
  editor_line_starts_.reserve(feeds + returns + 1);
  editor_line_starts_.push_back(0);
  find_line_starts(editor_line_starts_, 0, text_.size(), true);
}

void Document::find_line_starts(std::vector<std::size_t>& starts, std::size_t from, std::size_t to,
                                bool editor) const {
  const char* data = text_.data();
  for (std::size_t at = from; at < to;) {
    const void* found = std::memchr(data + at, '\n', to - at);
    std::size_t feed =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : to;
    // A carriage return ends a line for the editor unless a line feed follows it.
    for (const void* cr = editor ? std::memchr(data + at, '\r', feed - at) : nullptr; cr;) {
      std::size_t after = static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;
      if (after == text_.size() || data[after] != '\n') starts.push_back(after);
      cr = after < feed ? std::memchr(data + after, '\r', feed - after) : nullptr;
    }
    if (!found) break;
    starts.push_back(feed + 1);
    at = feed + 1;
  }
}

std::string_view Document::editor_line(std::size_t line) const {
  const std::vector<std::size_t>& starts = editor_line_starts();
  std::size_t begin = starts[line];
  std::size_t end = line + 1 < starts.size() ? starts[line + 1] : text_.size();
  std::string_view text = std::string_view(text_).substr(begin, end - begin);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

std::size_t Document::offset(Position position, PositionEncoding encoding) const {
  const std::vector<std::size_t>& starts = editor_line_starts();
  if (position.line >= starts.size()) return text_.size();
  std::string_view line = editor_line(position.line);
  std::size_t at = 0;
  for (std::size_t units = 0; at < line.size();) {
    CodePoint next = code_point(line.substr(at), encoding);
    // A position inside a code point stands for its start.
    if (units + next.units > position.character) break;
    units += next.units;
    at += next.bytes;
  }
  return starts[position.line] + at;
}

Position Document::position(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  const std::vector<std::size_t>& starts = editor_line_starts();
  auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  std::size_t line = static_cast<std::size_t>(after - starts.begin()) - 1;
  std::string_view text = editor_line(line);
  std::size_t wanted = std::min(offset - starts[line], text.size());
  return {line, units(starts[line], starts[line] + wanted, encoding)};
}

std::size_t Document::units(std::size_t begin, std::size_t end, PositionEncoding encoding) const {
  std::string_view text = std::string_view(text_).substr(begin, end - begin);
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    CodePoint next = code_point(text.substr(at), encoding);
    units += next.units;
    at += next.bytes;
  }
  return units;
}

std::size_t Document::line_begin(std::size_t line) const {
  const std::vector<std::size_t>& starts = editor_line_starts();
  return line < starts.size() ? starts[line] : text_.size();
}

std::size_t Document::reader_line_start(std::size_t number) const {
  return number >= 1 && number <= reader_line_starts_.size() ? reader_line_starts_[number - 1]
                                                             : text_.size();
}
