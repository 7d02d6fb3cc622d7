#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/function_names.hpp"
#include "program/statement_reader.hpp"
#include "program/stmt.hpp"

// Where a statement's line stands in the text, and its type. The operands are read from
// the line again when asked for: kept, they would cost several times the text.
struct StatementSite {
  std::size_t line_begin;  // offset of the line's first byte
  std::string_view line;   // the line, without its line feed
  StmtType type;

  // The statement as the reader reads it.
  Stmt statement() const;
};

// A function block of the text, by offsets, with its statements.
struct FunctionSite {
  std::string name;
  std::size_t header_begin;  // the word "func"
  std::size_t name_begin;
  std::size_t end;  // past the end line, or the end of the text
  // False for a block that runs on to the end of the text: a run leaves it out, an
  // editor still shows what is being written.
  bool ended;
  std::vector<StatementSite> statements;

  // Its scalars and vectors, read from its declarations when a request asks: kept, they
  // would cost more than the outline.
  FunctionNames names() const;

  // The statement whose line holds `offset`.
  const StatementSite* statement_at(std::size_t offset) const;
};

// The text as the reader reads it, kept with the places its parts come from. Its views
// point into the text it was made from.
struct ProgramOutline {
  std::vector<FunctionSite> functions;

  // The first function of that name, as a call finds it; an unended block is no function.
  const FunctionSite* function(std::string_view name) const;
  // The block whose text holds `offset`.
  const FunctionSite* function_at(std::size_t offset) const;
};

ProgramOutline outline_program(std::string_view text);

// The operand's text as written, without the blanks around it; a span on the line.
LineSpan written_operand(std::string_view line, LineSpan span);
