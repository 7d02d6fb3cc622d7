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

// The kinds of finding, X(kind, name): the name is shown as [-Wname], silenced by
// -Wno-name and made an error by -Werror=name. Every kind is on unless silenced.
// clang-format off
#define TACIT_CHECK_KINDS(X) \
  X(MissingMain, "missing-main") \
  X(Undeclared, "undeclared") \
  X(MaybeUndeclared, "maybe-undeclared") \
  X(VectorAsValue, "vector-as-value") \
  X(UnboundParameter, "unbound-parameter") \
  X(MaybeUnboundParameter, "maybe-unbound-parameter") \
  X(UndefinedFunction, "undefined-function") \
  X(MissingLabel, "missing-label") \
  X(IndexOutOfRange, "index-out-of-range") \
  X(DivisionByZero, "division-by-zero") \
  X(ImmediateOutOfRange, "immediate-out-of-range") \
  X(EmptyValue, "empty-value") \
  X(InvalidSize, "invalid-size") \
  X(Arity, "arity") \
  X(MissingReturn, "missing-return") \
  X(UnknownMnemonic, "unknown-mnemonic") \
  X(BlankLine, "blank-line") \
  X(OperandCount, "operand-count") \
  X(DuplicateFunction, "duplicate-function") \
  X(StrayWords, "stray-words") \
  X(CarriageReturn, "crlf") \
  X(EmptyLine, "empty-line") \
  X(UnendedBlock, "unended-block")
// clang-format on

enum class CheckKind : std::uint8_t {
#define TACIT_CHECK_KIND(kind, name) kind,
  TACIT_CHECK_KINDS(TACIT_CHECK_KIND)
#undef TACIT_CHECK_KIND
};

std::string_view check_kind_name(CheckKind kind);
// By its name, or by the name it had before ("no-main", "no-return-value"), which
// scripts may still pass.
std::optional<CheckKind> find_check_kind(std::string_view name);
// Every kind, in the order above.
const std::vector<CheckKind>& check_kinds();

// What a check leaves out, and how it takes warnings.
struct CheckSettings {
  std::vector<CheckKind> silenced;       // -Wno-NAME
  bool warnings_are_errors = false;      // -Werror, --werror
  std::vector<CheckKind> made_errors;    // -Werror=NAME: this kind's warnings are errors
  std::vector<CheckKind> kept_warnings;  // -Wno-error=NAME: warnings even under -Werror
  bool warnings_shown = true;            // -w: every warning left out, the errors kept
};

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
