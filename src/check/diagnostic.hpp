#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the checker finds in a program, in a form that both tacit-debug --check and the
// language server read. Every position is in the checked text itself.

enum class Severity : std::uint8_t {
  Error,    // a fault certain to happen when the statement runs
  Warning,  // a fault possible on some path, or a layout that misleads
};

// Each kind has a name, shown as [-Wname] and silenced by -Wno-name.
enum class CheckKind : std::uint8_t {
  NoMain,
  Undeclared,
  MaybeUndeclared,
  VectorAsValue,
  UnboundParameter,
  MaybeUnboundParameter,
  UndefinedFunction,
  MissingLabel,
  IndexOutOfRange,
  DivisionByZero,
  ImmediateOutOfRange,
  EmptyValue,
  InvalidSize,
  Arity,
  NoReturnValue,
  UnknownMnemonic,
  BlankLine,
  OperandCount,
  DuplicateFunction,
  StrayWords,
  CarriageReturn,
  EmptyLine,
  UnendedBlock,
};

std::string_view check_kind_name(CheckKind kind);
std::optional<CheckKind> find_check_kind(std::string_view name);
// Every kind, in the order above.
const std::vector<CheckKind>& check_kinds();

// Lines and columns count from 1; columns count bytes. `end_column` is one past the last
// byte of what is meant, on the same line.
struct SourceRange {
  std::size_t line = 1;
  std::size_t column = 1;
  std::size_t end_column = 1;
};

struct DiagnosticNote {
  SourceRange where;
  std::string text;
};

// A replacement that would fix the fault: `text` in place of `where`.
struct FixHint {
  SourceRange where;
  std::string text;
};

struct Diagnostic {
  SourceRange where;
  Severity severity = Severity::Warning;
  CheckKind kind = CheckKind::UnknownMnemonic;
  std::string text;  // without location, severity or kind
  std::vector<DiagnosticNote> notes;
  std::string hint;            // such as "did you mean 'call'?"; empty when none
  std::optional<FixHint> fix;  // the edit the hint proposes, when it names one
};
