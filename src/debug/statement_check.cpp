/*
 * Compares each parsed statement with its source line and reports to the findings what does not
 * fit. check_statements first collects the names of all functions, so a call may come before the
 * function it names. For each function one StatementCheck then scans the declarations and labels
 * of the whole body before a statement is checked, so the place of a declaration does not matter
 * here. Operands are counted in the line's text, but names are taken from the parsed statement.
 * The name sets hold views, so the functions must stay alive and unchanged throughout.
 */
#include "debug/statement_check.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "interpreter/interpreter.hpp"
#include "program/characters.hpp"
#include "program/instruction_set.hpp"
#include "program/parameter_name.hpp"

namespace {

using Names = std::unordered_set<std::string_view>;

// The line split where the statement reader splits it: the mnemonic and what follows.
struct StatementLine {
  std::string_view mnemonic;
  std::string_view rest;
};

StatementLine split(std::string_view line) {
  std::size_t start = skip_whitespace(line, 0);
  std::size_t end = word_end(line, start);
  return {line.substr(start, end - start), line.substr(end)};
}

// How many operands `rest` spells in `form`, which the reader would fill or leave empty.
std::size_t given_operands(std::string_view rest, OperandForm form) {
  if (form == OperandForm::Word) {
    std::size_t count = 0;
    for (std::size_t at = skip_whitespace(rest, 0); at < rest.size();
         at = skip_whitespace(rest, word_end(rest, at))) {
      ++count;
    }
    return count;
  }
  // Without this test a bare mnemonic would count as one operand, since zero commas plus one is 1.
  if (skip_whitespace(rest, 0) == rest.size()) return 0;
  // Commas alone decide, so empty operands count too: "a, b" and "a," both give 2, "a,,b" gives 3.
  return 1 + static_cast<std::size_t>(std::count(rest.begin(), rest.end(), ','));
}

std::size_t form_operands(OperandForm form) {
  switch (form) {
    case OperandForm::Word: return 1;
    case OperandForm::TwoOperands: return 2;
    case OperandForm::ThreeOperands: return 3;
  }
  return 0;
}

// A return may leave out its value and a call its result name.
bool last_operand_optional(StmtType type) { return type == StmtType::Ret || type == StmtType::Call; }

// The names of one function that its statements declare or define.
struct Declarations {
  Names scalars;
  Names vectors;
  Names labels;

  // Reads the whole body without regard to control flow; a name declared twice is simply in the
  // set once.
  explicit Declarations(const Function& function) {
    for (const Stmt& stmt : function.statements) {
      switch (stmt.type) {
        case StmtType::DeclareScalar: scalars.insert(stmt.operand1); break;
        case StmtType::DeclareVector: vectors.insert(stmt.operand1); break;
        case StmtType::Label: labels.insert(stmt.operand1); break;
        default: break;
      }
    }
  }

  // A parameter is declared by every call that passes it, which no reading can tell.
  bool scalar(std::string_view name) const {
    return scalars.contains(name) || parameter_number(name).has_value();
  }
};

class StatementCheck {
 public:
  StatementCheck(const Function& function, const Names& defined, Findings& findings)
      : function_(function), defined_(defined), declarations_(function), findings_(findings) {}

  void check(const Stmt& stmt, std::string_view text) {
    line_ = stmt.line;
    StatementLine parts = split(text);
    // A type at or past statement_type_count is not one of the known statements, so this must
    // return before info() is asked for a row.
    if (static_cast<std::size_t>(stmt.type) >= statement_type_count) {
      if (parts.mnemonic.empty()) {
        add(Message::CheckBlankLine, {});
      } else {
        add(Message::CheckUnknownMnemonic, {parts.mnemonic});
      }
      return;
    }
    const StatementInfo& row = info(stmt.type);
    std::size_t given = given_operands(parts.rest, row.form);
    std::size_t expected = form_operands(row.form);
    complete_ = given == expected;
    // One short is fine where the last operand is optional: with 2 expected and 1 given nothing is
    // reported, yet complete_ stays false so that the empty operand is not taken for an undeclared
    // name. With 0 given the count is reported.
    if (!complete_ && !(given + 1 == expected && last_operand_optional(stmt.type))) {
      std::string count = std::to_string(given);
      std::string full = std::to_string(expected);
      if (last_operand_optional(stmt.type)) {
        add(Message::CheckOptionalOperandCount,
            {row.mnemonic, count, std::to_string(expected - 1), full});
      } else {
        add(Message::CheckOperandCount, {row.mnemonic, count, full});
      }
    }
    for (OperandIndex operand : row.resolved) {
      if (operand != 0) check_value(operand_text(stmt, operand));
    }
    for (DeclarationCheck check : row.checks) {
      if (check.operand != 0) check_declared(operand_text(stmt, check.operand), check.space);
    }
    for (OperandIndex operand = 1; operand <= 3; ++operand) {
      const std::string& name = operand_text(stmt, operand);
      switch (row.roles[operand - 1]) {
        case OperandRole::JumpTarget:
          if (reported(name, declarations_.labels.contains(name))) {
            add(Message::CheckMissingLabel, {name, function_.name});
          }
          break;
        case OperandRole::FunctionName:
          if (reported(name, defined_.contains(name))) add(Message::CheckUndefinedFunction, {name});
          break;
        default: break;
      }
    }
  }

 private:
  // Whether an operand that is not `fine` is worth a warning: one that the line leaves
  // out is already the wrong number of operands.
  bool reported(std::string_view text, bool fine) const {
    // With "x," in a two-operand form the count is 2 and complete, so an empty second operand is
    // still reported; with "x" alone it is not.
    return !fine && !(text.empty() && !complete_);
  }

  void check_value(const std::string& text) {
    // The empty test comes first, so is_immediate sees at least one character.
    bool number = !text.empty() && Interpreter::is_immediate(text);
    if (reported(text, number || declarations_.scalar(text))) {
      add(Message::CheckUndeclaredValue, {text, function_.name});
    }
  }

  // Parameters pass as scalars but not as vectors, which must be declared in the function itself.
  void check_declared(const std::string& name, NameSpace space) {
    if (space == NameSpace::Scalar) {
      if (reported(name, declarations_.scalar(name))) {
        add(Message::CheckUndeclaredScalar, {name, function_.name});
      }
    } else if (reported(name, declarations_.vectors.contains(name))) {
      add(Message::CheckUndeclaredVector, {name, function_.name});
    }
  }

  void add(Message message, std::initializer_list<std::string_view> args) {
    findings_.add(line_, message, args);
  }

  const Function& function_;
  const Names& defined_;
  Declarations declarations_;
  Findings& findings_;
  std::size_t line_ = 0;
  bool complete_ = true;
};

}  // namespace

void check_statements(const std::vector<Function>& functions, const ProgramLines& lines,
                      Findings& findings) {
  Names defined;
  for (const Function& function : functions) defined.insert(function.name);
  for (const Function& function : functions) {
    StatementCheck check(function, defined, findings);
    for (const Stmt& stmt : function.statements) check.check(stmt, lines.line(stmt.line));
  }
}
