/*
 * Lists the checker's texts once, so that the enumerators and the table rows built from them stay
 * in step. Findings::add and the note calls name an entry and pass its arguments in the order of
 * the {} in the text: UndeclaredValue gets the name first, then the function. Changing the number
 * or order of the {} therefore means changing each call that uses the entry. The Error in an entry
 * does not set the severity of a finding, which add takes separately: MaybeUndeclaredValue is
 * listed with Error and added as a Warning.
 */
#pragma once

#include <cstdint>

#include "console/messages.hpp"

// The checker's texts: its diagnostics and notes, composed into what it finds, and what
// tacit-debug --check writes.
// clang-format off
#define TACIT_CHECK_MESSAGES(X) \
  X(Report, Error, 0, "{}") \
  X(CannotOpen, Error, 2, "tacit-debug: cannot read program file {}: {}") \
  X(Generated, Error, 0, "{} generated.") \
  X(CountAndCount, Error, 0, "{} and {}") \
  X(OneWarning, Error, 0, "1 warning") \
  X(Warnings, Error, 0, "{} warnings") \
  X(OneError, Error, 0, "1 error") \
  X(Errors, Error, 0, "{} errors") \
  X(DidYouMean, Error, 0, "did you mean '{}'?") \
  X(UnknownMnemonic, Error, 0, "unknown mnemonic '{}'") \
  X(EndLineNotExact, Error, 0, "a body ends only at a line that is exactly 'endfunc' or empty") \
  X(BlankLine, Error, 0, \
    "a line of blanks does not end the body: it is a statement without a mnemonic") \
  X(OperandCount, Error, 0, "wrong number of operands for '{}': {} given, {} expected") \
  X(OptionalOperandCount, Error, 0, \
    "wrong number of operands for '{}': {} given, {} or {} expected") \
  X(EmptyValue, Error, 0, "operand {} of '{}' is empty, where a value is needed") \
  X(ImmediateOutOfRange, Error, 0, "immediate {} is above 9223372036854775807, the largest value") \
  X(DivisionByZero, Error, 0, "division by the immediate {}, which is zero") \
  X(InvalidSize, Error, 0, \
    "invalid size '{}' for vector {}: a size is a decimal number, not negative") \
  X(SizeReadAs, Error, 0, "size '{}' of vector {} is read as {}: only its leading digits count") \
  X(MissingLabel, Error, 0, "jump to label '{}', which function {} lacks") \
  X(UndefinedFunction, Error, 0, "call of undefined function '{}'") \
  X(IndexOutOfRange, Error, 0, "index {} is out of range for vector {} of {} elements") \
  X(VectorDeclaredHere, Error, 0, "vector {} is declared here with {} elements") \
  X(NoMain, Error, 0, "the file defines no function main, where a run starts") \
  X(UndeclaredValue, Error, 0, \
    "'{}' is neither a number nor a scalar of function {} on any path to here") \
  X(UndeclaredScalar, Error, 0, "scalar '{}' is declared on no path to here in function {}") \
  X(UndeclaredVector, Error, 0, "vector '{}' is declared on no path to here in function {}") \
  X(UndeclaredResult, Error, 0, \
    "result name '{}' is declared on no path to here: the value that {} returns has " \
    "nowhere to go") \
  X(MaybeUndeclaredValue, Error, 0, \
    "'{}' may be undeclared here: a path from the start of function {} does not declare it") \
  X(MaybeUndeclaredScalar, Error, 0, \
    "scalar '{}' may be undeclared here: a path from the start of function {} does " \
    "not declare it") \
  X(MaybeUndeclaredVector, Error, 0, \
    "vector '{}' may be undeclared here: a path from the start of function {} does " \
    "not declare it") \
  X(MaybeUndeclaredResult, Error, 0, \
    "result name '{}' may be undeclared here, where {} may return a value into it") \
  X(DeclaredHere, Error, 0, "'{}' is declared here") \
  X(NoNegativeImmediates, Error, 0, \
    "there are no negative immediates: compute one, as in '- x, 0, 1'") \
  X(VectorAsValue, Error, 0, "'{}' is a vector, but a value must be a number or a scalar") \
  X(VectorArgument, Error, 0, \
    "vector '{}' passed by param: an argument is a value, so the call fails to resolve it") \
  X(DeclaredAsVector, Error, 0, "'{}' is declared as a vector here") \
  X(UnboundInMain, Error, 0, \
    "{} is never bound: a run starts main without arguments, and no call passes any") \
  X(UnboundParameter, Error, 0, "{} is bound by no call of {}: none passes more than {}") \
  X(MaybeUnboundParameter, Error, 0, "{} may be unbound: a call of {} passes too few arguments") \
  X(CalledHere, Error, 0, "called here with {}") \
  X(RunStartsMain, Error, 0, "a run starts main without arguments") \
  X(TooFewArguments, Error, 0, "{} passed to {}, which reads {}") \
  X(TooFewArgumentsForCertain, Error, 0, \
    "{} passed to {}, which reads {} or a later parameter on every path from its start") \
  X(TooManyArguments, Error, 0, "{} passed to {}, which reads no more than {}") \
  X(ParameterReadHere, Error, 0, "{} is read here") \
  X(NeverReturnsValue, Error, 0, "{} returns no value, so '{}' is never set") \
  X(MayEndWithoutValue, Error, 0, "{} can end without a value, and '{}' then keeps what it held") \
  X(EndsWithoutValueHere, Error, 0, "{} ends without a value here") \
  X(DuplicateFunction, Error, 0, "a second function named {}; calls run the first") \
  X(FirstFunctionHere, Error, 0, "the first function named {} is here") \
  X(StrayWords, Error, 0, "words outside any function block: {}") \
  X(CarriageReturn, Error, 0, \
    "lines end in a carriage return ({} of them), which the reader keeps as part of the line") \
  X(EmptyLineEndsBody, Error, 0, \
    "this empty line ends function {}; the lines after it are read as stray words") \
  X(UnendedBlock, Error, 0, \
    "function {} has no end line (endfunc or an empty line), so it is left out")
// clang-format on

enum class CheckMessage : std::uint8_t { TACIT_CHECK_MESSAGES(TACIT_MESSAGE_ENUMERATOR) };
// The value is used as an index without a range test, so it must be one of the enumerators. They
// count from 0 in list order, as do the rows: Report has row 0, CannotOpen row 1, Generated row 2.
// An entry may go anywhere in the list, since both sides shift together, but the enumeration is
// stored in one byte, which leaves room for 256 entries. The row belongs to a constant table, so
// the reference stays good for the whole run.
const MessageRow& message_row(CheckMessage message);
