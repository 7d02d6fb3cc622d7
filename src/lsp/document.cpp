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
  count_lines();
}

void Document::count_lines() {
  editor_line_starts_.assign(1, 0);
  reader_line_starts_.assign(1, 0);
  const char* data = text_.data();
  const std::size_t size = text_.size();
  for (std::size_t at = 0; at < size;) {
    const void* found = std::memchr(data + at, '\n', size - at);
    std::size_t feed =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
    // Lone carriage returns end lines for the editor only.
    for (const char* cr = static_cast<const char*>(std::memchr(data + at, '\r', feed - at)); cr;) {
      std::size_t after = static_cast<std::size_t>(cr - data) + 1;
      if (after < feed) editor_line_starts_.push_back(after);
      cr = after < feed ? static_cast<const char*>(std::memchr(data + after, '\r', feed - after))
                        : nullptr;
    }
    if (!found) break;
    editor_line_starts_.push_back(feed + 1);
    reader_line_starts_.push_back(feed + 1);
    at = feed + 1;
  }
}

std::string_view Document::editor_line(std::size_t line) const {
  std::size_t begin = editor_line_starts_[line];
  std::size_t end =
      line + 1 < editor_line_starts_.size() ? editor_line_starts_[line + 1] : text_.size();
  std::string_view text = std::string_view(text_).substr(begin, end - begin);
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

std::size_t Document::offset(Position position, PositionEncoding encoding) const {
  if (position.line >= editor_line_starts_.size()) return text_.size();
  std::string_view line = editor_line(position.line);
  std::size_t at = 0;
  for (std::size_t units = 0; at < line.size();) {
    CodePoint next = code_point(line.substr(at), encoding);
    // A position inside a code point stands for its start.
    if (units + next.units > position.character) break;
    units += next.units;
    at += next.bytes;
  }
  return editor_line_starts_[position.line] + at;
}

Position Document::position(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  auto after = std::upper_bound(editor_line_starts_.begin(), editor_line_starts_.end(), offset);
  std::size_t line = static_cast<std::size_t>(after - editor_line_starts_.begin()) - 1;
  std::string_view text = editor_line(line);
  std::size_t wanted = std::min(offset - editor_line_starts_[line], text.size());
  std::size_t units = 0;
  for (std::size_t at = 0; at < wanted;) {
    CodePoint next = code_point(text.substr(at), encoding);
    units += next.units;
    at += next.bytes;
  }
  return {line, units};
}

std::size_t Document::reader_line_start(std::size_t number) const {
  return number >= 1 && number <= reader_line_starts_.size() ? reader_line_starts_[number - 1]
                                                             : text_.size();
}
