#pragma once

#include <istream>
#include <string_view>

#include "program/dense_memory.hpp"
#include "program/function.hpp"
#include "program/statement_reader.hpp"

// Reads one function block, or one stray word, from `source`. Afterwards
// `source.failed()` tells whether no block could be completed; after a completed block
// or a stray word (which leaves `function` empty and nameless) it has not failed.
//
// A Source offers: read_word(out) skipping any whitespace; discard_line(); read_line(out)
// up to and without the line feed; failed(); line(), the number of the line it stands
// on. Failure is sticky, as on a stream.
template <class Source>
void read_function(Source& source, Function& function) {
  function.statements.clear();
  function.name.clear();
  function.line = 0;
  auto word = source.read_word();
  if (source.failed() || word != "func") return;
  function.line = source.line();
  function.name = source.read_word();
  if (source.failed()) return;
  source.discard_line();
  function.statements.reserve(source.body_lines());
  expect_dense_use(function.statements.data(), function.statements.capacity() * sizeof(Stmt));
  for (;;) {
    std::size_t line_number = source.line();
    auto line = source.read_line();
    if (source.failed() || line.empty() || line == "endfunc") return;
    Stmt& stmt = function.statements.emplace_back();
    stmt.line = line_number;
    read_statement(line, stmt);
  }
}

// The same reader on a stream; lines are not counted there.
std::istream& operator>>(std::istream& in, Function& function);
