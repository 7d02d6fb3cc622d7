#include "lsp/formatting.hpp"

#include "program/instruction_set.hpp"
#include "program/statement_reader.hpp"

namespace {

bool only_blanks(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Text after which the reader ignores the rest of the line: only its trailing blanks go.
std::string_view without_trailing_blanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view part(std::string_view line, LineSpan span) {
  return line.substr(span.begin, span.end - span.begin);
}

// In the comma forms every space is dropped from the operands and nothing else is, so
// spaces may be put anywhere between the parts; the commas the line wrote stay.
std::string comma_form(std::string_view line, const StatementLayout& layout) {
  std::string formatted(part(line, layout.mnemonic));
  for (std::size_t i = 0; i <= layout.separators; ++i) {
    std::string operand(part(line, layout.operands[i]));
    std::erase(operand, ' ');
    if (i > 0) formatted += ',';
    // The first blank also keeps the mnemonic a word of its own.
    if (!operand.empty() || (i == 0 && layout.separators > 0)) formatted += ' ';
    formatted += operand;
  }
  return formatted;
}

// In the word form the reader skips the whitespace before the operand and ignores what
// follows it.
std::string word_form(std::string_view line, const StatementLayout& layout) {
  std::string formatted(part(line, layout.mnemonic));
  const LineSpan& word = layout.operands[0];
  std::string_view gap = line.substr(layout.mnemonic.end, word.begin - layout.mnemonic.end);
  if (word.begin == word.end)
    return formatted += without_trailing_blanks(line.substr(layout.mnemonic.end));
  formatted += only_blanks(gap) ? std::string_view(" ") : gap;
  formatted += part(line, word);
  formatted += without_trailing_blanks(line.substr(word.end));
  return formatted;
}

std::string format_statement(std::string_view line) {
  StatementLayout layout = lay_out_statement(line);
  // A line the reader does not take for a statement stays as it is: reformed, it could
  // become an end line.
  if (!layout.type) return std::string(line);
  std::string_view indent = line.substr(0, layout.mnemonic.begin);
  std::string formatted = only_blanks(indent) ? std::string() : std::string(indent);
  formatted += info(*layout.type).form == OperandForm::Word ? word_form(line, layout)
                                                            : comma_form(line, layout);
  return formatted;
}

}  // namespace

std::vector<LineEdit> format_program(std::string_view text, const ProgramOutline& outline) {
  std::vector<LineEdit> edits;
  auto change = [&](std::size_t begin, std::string_view line, std::string formatted) {
    if (formatted != line) edits.push_back({begin, begin + line.size(), std::move(formatted)});
  };
  for (const FunctionSite& function : outline.functions) {
    std::size_t line_begin = text.rfind('\n', function.header_begin);
    line_begin = line_begin == std::string_view::npos ? 0 : line_begin + 1;
    std::size_t line_end = std::min(text.find('\n', function.header_begin), text.size());
    std::size_t name_end = function.name_begin + function.name.size();
    // A header whose name stands on the line of "func", with only blanks before them.
    if (function.name_begin < line_end &&
        only_blanks(text.substr(line_begin, function.header_begin - line_begin)) &&
        only_blanks(text.substr(function.header_begin + 4,
                                function.name_begin - function.header_begin - 4))) {
      change(line_begin, text.substr(line_begin, line_end - line_begin),
             "func " + function.name +
                 std::string(without_trailing_blanks(text.substr(name_end, line_end - name_end))));
    }
    for (const StatementSite& site : function.statements)
      change(site.line_begin, site.line, format_statement(site.line));
  }
  return edits;
}

std::string formatted_text(std::string_view text) {
  std::string result(text);
  std::vector<LineEdit> edits = format_program(text, outline_program(text));
  // From the last, so that the offsets of the others hold.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    result.replace(edit->begin, edit->end - edit->begin, edit->text);
  }
  return result;
}
