/*
 * Puts statements into words from a table with one row per type. A row holds the operand letters
 * and a sentence with numbered places; fill puts either those letters in the places, for help on a
 * mnemonic, or the operands actually written, for help on a line. The two statements whose last
 * operand may be missing have sentences of their own.
 */
#include "lsp/statement_help.hpp"

#include <array>

#include "program/instruction_set.hpp"

namespace {

struct Help {
  // Single letters parted by a comma and one space: describe_statement steps through them by that
  // fixed width.
  std::string_view operands;  // as letters, after the mnemonic
  // {1}, {2} and {3} stand for the operands.
  std::string_view does;
};

// In code order, one row per statement type.
constexpr std::array<Help, statement_type_count> help{{
    {"x", "Declares the scalar {1}, holding 0."},
    {"v, n", "Declares the vector {1} of {2} elements, each 0."},
    {"x, a", "Stores the value of {2} in the scalar {1}."},
    {"x, v, i", "Stores element {3} of the vector {2} in the scalar {1}."},
    {"v, i, a", "Stores the value of {3} in element {2} of the vector {1}."},
    {"x", "Reads an integer from standard input into the scalar {1}."},
    {"x", "Writes the scalar {1} to standard output, on a line of its own."},
    {"v, i", "Reads an integer from standard input into element {2} of the vector {1}."},
    {"v, i", "Writes element {2} of the vector {1} to standard output, on a line of its own."},
    {"d, a, b", "{1} receives {2} plus {3}, wrapping around on overflow."},
    {"d, a, b", "{1} receives {2} minus {3}, wrapping around on overflow."},
    {"d, a, b", "{1} receives {2} times {3}, wrapping around on overflow."},
    {"d, a, b", "{1} receives the quotient of {2} by {3}, truncated toward zero."},
    {"d, a, b", "{1} receives the remainder of {2} by {3}, with the sign of {2}."},
    {"d, a, b", "{1} receives 1 if {2} is less than {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} is less than or equal to {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} differs from {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} equals {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} is greater than or equal to {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} is greater than {3}, else 0."},
    {"d, a, b", "{1} receives 1 if {2} or {3} is not 0, else 0."},
    {"d, a, b", "{1} receives 1 if both {2} and {3} are not 0, else 0."},
    {"d, a", "{1} receives 1 if {2} is 0, else 0."},
    {"L", "Marks the place that jumps to the label {1} go to."},
    {"L", "Jumps to the label {1} of this function."},
    {"L, p", "Jumps to the label {1} of this function when {2} is not 0."},
    {"a", "Queues {1} for the next call, which resolves it and passes it as $0, $1, ... in order."},
    {"f, r",
     "Calls the function {1} with the queued arguments; the value it returns goes into the scalar "
     "{2}."},
    {"a", "Returns {1} to the caller; without it, returns no value."},
}};

// Replaces each {n} by operand n and copies everything else. The digit is not checked, so a
// sentence in the table may use only {1} to {3}; {2} takes operands[1].
std::string fill(std::string_view does, const std::array<std::string, 3>& operands) {
  std::string text;
  for (std::size_t at = 0; at < does.size(); ++at) {
    if (does[at] == '{' && at + 2 < does.size() && does[at + 2] == '}') {
      text += operands[static_cast<std::size_t>(does[at + 1] - '1')];
      // Skips the digit and the closing brace with the loop's own step: 2 here and 1 there pass
      // the three characters.
      at += 2;
    } else {
      text += does[at];
    }
  }
  return text;
}

// An operand not yet typed shows as a remark, so that the sentence still reads whole.
std::string quoted(const std::string& operand) {
  return operand.empty() ? "(none given)" : "`" + operand + "`";
}

// The type's value is the row number, so the rows must keep the order of StmtType. A row in the
// wrong place compiles and describes another statement.
const Help& help_of(StmtType type) { return help[static_cast<std::size_t>(type)]; }

}  // namespace

std::string statement_form(StmtType type) {
  return std::string(info(type).mnemonic) + " " + std::string(help_of(type).operands);
}

std::string describe_statement(StmtType type) {
  // The letters of the form, after the mnemonic, in order.
  std::array<std::string, 3> letters;
  std::string_view operands = help_of(type).operands;
  // Letters stand 3 apart: "x, v, i" has them at 0, 3 and 6. A form with fewer leaves the rest
  // empty, and its sentence does not mention them.
  for (std::size_t next = 0, at = 0; next < 3 && at < operands.size(); ++next, at += 3) {
    letters[next] = {'`', operands[at], '`'};
  }
  return fill(help_of(type).does, letters);
}

std::string describe_statement(const Stmt& stmt) {
  // Comes before any use of the table, which is indexed by the type.
  if (!recognised(stmt.type)) return "No statement: the mnemonic is unknown.";
  // The value of a return and the destination of a call may be left out. Both cases are taken
  // before fill, which would show them as "(none given)" as if something were missing.
  if (stmt.type == StmtType::Ret && stmt.operand1.empty())
    return "Returns to the caller without a value.";
  if (stmt.type == StmtType::Call && stmt.operand2.empty()) {
    return "Calls the function " + quoted(stmt.operand1) +
           " with the queued arguments; a value it returns is dropped.";
  }
  // All three operands are passed, whatever the form; those the sentence has no place for are not
  // shown.
  return fill(help_of(stmt.type).does,
              {quoted(stmt.operand1), quoted(stmt.operand2), quoted(stmt.operand3)});
}
