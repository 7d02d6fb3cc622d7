#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/program_outline.hpp"

// One line of the text, by offsets without its line feed, and what it becomes.
struct LineEdit {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

// The lines whose spacing the formatter changes: headers as "func NAME", statements
// unindented with one blank after the mnemonic and after each comma. Only spacing the
// reader drops is touched, so the program reads the same: a tab or any other character
// inside an operand stays, and so does every line the reader takes for something other
// than a header or a statement (end lines, lines of blanks, unknown mnemonics, stray words).
std::vector<LineEdit> format_program(std::string_view text, const ProgramOutline& outline);

// The text with those edits made.
std::string formatted_text(std::string_view text);
