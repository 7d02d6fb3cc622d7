#pragma once

#include <string>
#include <string_view>

#include "program/stmt.hpp"

// How a statement of `type` is written, its operands as letters: "+ d, a, b".
std::string statement_form(StmtType type);

// What a statement does, in a sentence. With `stmt` the sentence names its operands;
// without, the letters of statement_form.
std::string describe_statement(StmtType type);
std::string describe_statement(const Stmt& stmt);
