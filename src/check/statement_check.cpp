/*
 * Checks statements one by one against what the whole file and their own function define, and adds
 * what it finds to the shared Findings. Two passes come first: check_statements gathers the
 * function names of the file, and FunctionFacts the labels and vector sizes of a function, so that
 * forward jumps and calls of later functions are known when a statement is held against them. One
 * StatementCheck then serves each function; its check picks the tests from the operand roles in
 * the statement's instruction_set row. The helpers read the column ranges in spans_, which has to
 * be set for the current statement before they run.
 */
#include "check/statement_check.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/check_messages.hpp"
#include "check/statement_spans.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"
#include "program/operand_values.hpp"

namespace {

using enum Severity;

// The operand count of a full statement of this form; a value outside the three forms gives 0.
std::size_t form_operands(OperandForm form) {
  switch (form) {
    case OperandForm::Word: return 1;
    case OperandForm::TwoOperands: return 2;
    case OperandForm::ThreeOperands: return 3;
  }
  return 0;
}

// A return may leave out its value and a call its result name.
bool last_operand_optional(StmtType type) {
  return type == StmtType::Ret || type == StmtType::Call;
}

// Empty text is ruled out first, so a missing operand never passes for a number, whatever
// is_immediate makes of it.
bool is_number(std::string_view text) { return !text.empty() && is_immediate(text); }

// The candidates for a near-spelling hint, collected from instruction_set at the first call and
// shared by later ones.
const std::vector<std::string_view>& mnemonics() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> names;
    for (const StatementInfo& row : instruction_set) names.push_back(row.mnemonic);
    return names;
  }();
  return all;
}

// The labels and vector declarations of one function, which its statements are held
// against.
struct FunctionFacts {
  // The names here are views into the function's statements, so the facts must not outlive the
  // function or see it change.
  std::unordered_set<std::string_view> labels;
  // Each label once, in order of first appearance: the candidates for a hint.
  std::vector<std::string_view> label_list;
  // The largest size a vector is declared with, and where; none when some declaration
  // of it has no valid size.
  struct LargestVector {
    std::int64_t size;
    std::size_t line;
  };
  // A vector missing here has no declaration in the function; one present without a value has a
  // declaration of invalid size. Neither gives a bound to hold a position against.
  std::unordered_map<std::string_view, std::optional<LargestVector>> vectors;

  explicit FunctionFacts(const Function& function) {
    for (const Stmt& stmt : function.statements) {
      if (stmt.type == StmtType::Label && labels.insert(stmt.operand1).second) {
        label_list.push_back(stmt.operand1);
      }
      if (stmt.type != StmtType::DeclareVector) continue;
      std::int64_t size = vector_size(stmt.operand2);
      // try_emplace leaves an existing entry alone, so `added` tells a first declaration from a
      // repeated one. Sizes 5, 8, 3 end as 8 with the line of the second declaration.
      auto [found, added] = vectors.try_emplace(stmt.operand1, LargestVector{size, stmt.line});
      std::optional<LargestVector>& largest = found->second;
      // Once reset, the entry stays empty: a later valid size finds `largest` without a value and
      // is passed over, so sizes 5, invalid, 9 leave none.
      if (size < 0) {
        largest.reset();
      } else if (!added && largest && size > largest->size) {
        largest = LargestVector{size, stmt.line};
      }
    }
  }
};

class StatementCheck {
 public:
  // Keeps references to all its arguments, which must outlive it; the facts are built here, before
  // the first statement is checked.
  StatementCheck(const Function& function, const std::unordered_set<std::string_view>& defined,
                 const std::vector<std::string_view>& function_names, const ProgramLines& lines,
                 Findings& findings)
      : function_(function),
        defined_(defined),
        function_names_(function_names),
        facts_(function),
        lines_(lines),
        findings_(findings) {}

  void check(const Stmt& stmt) {
    std::string_view text = lines_.line(stmt.line);
    // Without a known type there is no row of roles to go by, so the other checks are skipped.
    if (!recognised(stmt.type)) {
      check_unknown(stmt, text);
      return;
    }
    const StatementInfo& row = info(stmt.type);
    // Must come before the checks below, which take both the operand count and the ranges they
    // report from spans_.
    spans_ = statement_spans(text, stmt.line);
    check_operand_count(stmt, row);
    // Operands count from 1 as in messages, while the roles are indexed from 0.
    for (OperandIndex operand = 1; operand <= 3; ++operand) {
      const std::string& operand_value = operand_text(stmt, operand);
      switch (row.roles[operand - 1]) {
        case OperandRole::Value: check_value(stmt, row, operand); break;
        case OperandRole::Count: check_size(stmt); break;
        case OperandRole::JumpTarget: check_jump(stmt, operand_value); break;
        case OperandRole::FunctionName: check_callee(operand_value); break;
        default: break;
      }
    }
    // Only a divisor written as a number is judged. One too large has no immediate_value, which
    // compares unequal to 0, so it is not taken for a zero.
    if ((stmt.type == StmtType::Div || stmt.type == StmtType::Mod) && is_number(stmt.operand3) &&
        immediate_value(stmt.operand3) == 0) {
      findings_.add(CheckKind::DivisionByZero, Error, span(3), CheckMessage::DivisionByZero,
                    {stmt.operand3});
    }
    // The vector and its position stand one operand later in a load than in a store, whose first
    // operand is the vector.
    if (stmt.type == StmtType::LoadElement) check_index(stmt.operand2, stmt.operand3, 3);
    if (stmt.type == StmtType::StoreElement) check_index(stmt.operand1, stmt.operand2, 2);
    if (stmt.type == StmtType::ReadElement || stmt.type == StmtType::WriteElement) {
      check_index(stmt.operand1, stmt.operand2, 2);
    }
  }

 private:
  SourceRange span(OperandIndex operand) const { return spans_.operands[operand - 1]; }

  void check_unknown(const Stmt& stmt, std::string_view text) {
    spans_ = statement_spans(text, stmt.line);
    // Columns are 1-based with an exclusive end: a mnemonic at columns 3 to 7 is the four
    // characters from offset 2.
    std::string_view mnemonic = text.substr(spans_.mnemonic.column - 1,
                                            spans_.mnemonic.end_column - spans_.mnemonic.column);
    if (mnemonic.empty()) {
      findings_.add(CheckKind::BlankLine, Warning, spans_.line, CheckMessage::BlankLine);
      return;
    }
    auto added = findings_.add(CheckKind::UnknownMnemonic, Warning, spans_.mnemonic,
                               CheckMessage::UnknownMnemonic, {mnemonic});
    // These words are spelled correctly, so a near-spelling hint would mislead; the note points at
    // the form of the line instead.
    if (mnemonic == "endfunc" || mnemonic == "func") {
      added.note(spans_.line, CheckMessage::EndLineNotExact);
    } else if (auto near = findings_.near(mnemonic, mnemonics())) {
      added.hint(*near, spans_.mnemonic);
    }
  }

  // With an optional last operand, a form of two accepts one or two, and the message for any other
  // count names both; elsewhere only the exact count passes.
  void check_operand_count(const Stmt& stmt, const StatementInfo& row) {
    std::size_t expected = form_operands(row.form);
    std::size_t given = spans_.given;
    if (given == expected || (given + 1 == expected && last_operand_optional(stmt.type))) return;
    std::string count = std::to_string(given);
    std::string full = std::to_string(expected);
    if (last_operand_optional(stmt.type)) {
      findings_.add(CheckKind::OperandCount, Warning, spans_.line,
                    CheckMessage::OptionalOperandCount,
                    {row.mnemonic, count, std::to_string(expected - 1), full});
    } else {
      findings_.add(CheckKind::OperandCount, Warning, spans_.line, CheckMessage::OperandCount,
                    {row.mnemonic, count, full});
    }
  }

  void check_value(const Stmt& stmt, const StatementInfo& row, OperandIndex operand) {
    const std::string& text = operand_text(stmt, operand);
    // A return without a value is no fault.
    if (text.empty() && stmt.type == StmtType::Ret) return;
    // An argument fails only at a call that takes it, which may never come.
    Severity severity = stmt.type == StmtType::Param ? Warning : Error;
    // Emptiness is tested before the form of the text, so an operand gets at most one of these two
    // findings. A name passes both tests here.
    if (text.empty()) {
      findings_.add(CheckKind::EmptyValue, severity, span(operand), CheckMessage::EmptyValue,
                    {std::to_string(operand), row.mnemonic});
    } else if (is_immediate(text) && !immediate_value(text)) {
      findings_.add(CheckKind::ImmediateOutOfRange, severity, span(operand),
                    CheckMessage::ImmediateOutOfRange, {text});
    }
  }

  // A negative result of vector_size means no valid size. Text that gives a size without being a
  // plain number is only warned of, and the message quotes the size it is read as.
  void check_size(const Stmt& stmt) {
    std::int64_t size = vector_size(stmt.operand2);
    if (size < 0) {
      findings_.add(CheckKind::InvalidSize, Error, span(2), CheckMessage::InvalidSize,
                    {stmt.operand2, stmt.operand1});
    } else if (!is_number(stmt.operand2)) {
      findings_.add(CheckKind::InvalidSize, Warning, span(2), CheckMessage::SizeReadAs,
                    {stmt.operand2, stmt.operand1, std::to_string(size)});
    }
  }

  void check_jump(const Stmt& stmt, const std::string& label) {
    if (facts_.labels.contains(label)) return;
    // A conditional jump looks for its label only when it jumps.
    Severity severity = Error;
    if (stmt.type == StmtType::CondGoto) {
      if (!is_number(stmt.operand2)) {
        // Whether the jump is taken depends on a value known only in the run, so the missing label
        // may never matter.
        severity = Warning;
      } else if (immediate_value(stmt.operand2) == 0) {
        // A condition written as 0 never jumps, so its label is never looked for.
        return;
      }
    }
    auto added = findings_.add(CheckKind::MissingLabel, severity, span(1),
                               CheckMessage::MissingLabel, {label, function_.name});
    if (auto near = findings_.near(label, facts_.label_list)) added.hint(*near, span(1));
  }

  // `defined_` covers the whole file, so a call may stand before the function it names.
  void check_callee(const std::string& callee) {
    if (defined_.contains(callee)) return;
    auto added = findings_.add(CheckKind::UndefinedFunction, Error, span(1),
                               CheckMessage::UndefinedFunction, {callee});
    if (auto near = findings_.near(callee, function_names_)) added.hint(*near, span(1));
  }

  // An element position that is a number, against every declaration of the vector.
  void check_index(const std::string& vector, const std::string& index, OperandIndex operand) {
    auto declared = facts_.vectors.find(vector);
    // Nothing is certain when the position is not a literal, the vector is not declared in this
    // function, or one of its declarations has no valid size.
    if (!is_number(index) || declared == facts_.vectors.end() || !declared->second) return;
    std::optional<std::int64_t> position = immediate_value(index);
    const FunctionFacts::LargestVector& largest = *declared->second;
    // Held against the largest size, since any of the declarations may be the one in force. With
    // sizes 3 and 5, position 4 passes and 5 is reported, with a note at the declaration of size
    // 5.
    if (!position || *position < largest.size) return;
    std::string size = std::to_string(largest.size);
    findings_
        .add(CheckKind::IndexOutOfRange, Error, span(operand), CheckMessage::IndexOutOfRange,
             {index, vector, size})
        .note(whole_line(largest.line), CheckMessage::VectorDeclaredHere, {vector, size});
  }

  // The end column is exclusive: a line of 6 characters spans columns 1 to 7.
  SourceRange whole_line(std::size_t line) const { return {line, 1, lines_.line(line).size() + 1}; }

  const Function& function_;
  const std::unordered_set<std::string_view>& defined_;
  const std::vector<std::string_view>& function_names_;
  FunctionFacts facts_;
  const ProgramLines& lines_;
  Findings& findings_;
  // Of the statement being checked; overwritten for each one.
  StatementSpans spans_;
};

}  // namespace

void check_statements(const std::vector<Function>& functions, const ProgramLines& lines,
                      Findings& findings) {
  std::unordered_set<std::string_view> defined;
  std::vector<std::string_view> function_names;
  for (const Function& function : functions) {
    // A name defined twice is listed once, so it is offered only once as a hint candidate.
    if (defined.insert(function.name).second) function_names.push_back(function.name);
  }
  // A second loop, because the first must have seen every function before any call is judged.
  for (const Function& function : functions) {
    StatementCheck check(function, defined, function_names, lines, findings);
    for (const Stmt& stmt : function.statements) check.check(stmt);
  }
}
