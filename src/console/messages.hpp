#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Every message tacit writes, with where it goes and how the process ends after it.
// Texts hold "{}" where an argument stands.
enum class Message : std::uint8_t {
  UnrecognizedMnemonic,
  UnsupportedStatementType,
  ResolutionFailed,
  UndeclaredVariable,
  LabelNotFound,
  UndefinedFunction,
  IndexOutOfRange,
  InvalidVectorSize,
  DivisionByZero,
  DivisionOverflow,
  OutOfMemory,
  CallStackOverflow,
  CannotOpenProgramFile,
  Usage,
  // tacit-debug
  DebugUsage,
  DebugHelp,
  DebugVersion,
  UnknownOption,
  MissingOptionValue,
  InvalidStatementCount,
  UnknownTracedFunction,
  CannotWriteProfile,
  StepLimitReached,
  TraceStep,
  TraceDepth,
  TraceStoredScalar,
  TraceStoredElement,
  TraceDeclaredVector,
  TraceJumpTaken,
  TraceJumpNotTaken,
  TraceReturned,
  TraceReturnDiscarded,
  TraceRecent,
  FaultLocation,
  Listing,
  StatsStatements,
  StatsByType,
  StatsByFunction,
  StatsRow,
  StatsUnrecognizedType,
  StatsCalls,
  StatsDeepestNesting,
  StatsRunTime,
  CheckReport,
  CheckCannotOpen,
  UnknownWarningName,
  CheckDidYouMean,
  CheckUnknownMnemonic,
  CheckEndLineNotExact,
  CheckBlankLine,
  CheckOperandCount,
  CheckOptionalOperandCount,
  CheckEmptyValue,
  CheckImmediateOutOfRange,
  CheckDivisionByZero,
  CheckInvalidSize,
  CheckSizeReadAs,
  CheckMissingLabel,
  CheckUndefinedFunction,
  CheckIndexOutOfRange,
  CheckVectorDeclaredHere,
  CheckNoMain,
  CheckUndeclaredValue,
  CheckUndeclaredScalar,
  CheckUndeclaredVector,
  CheckUndeclaredResult,
  CheckMaybeUndeclaredValue,
  CheckMaybeUndeclaredScalar,
  CheckMaybeUndeclaredVector,
  CheckMaybeUndeclaredResult,
  CheckDeclaredHere,
  CheckNoNegativeImmediates,
  CheckVectorAsValue,
  CheckVectorArgument,
  CheckDeclaredAsVector,
  CheckUnboundInMain,
  CheckUnboundParameter,
  CheckMaybeUnboundParameter,
  CheckCalledHere,
  CheckRunStartsMain,
  CheckTooFewArguments,
  CheckTooManyArguments,
  CheckParameterReadHere,
  CheckNeverReturnsValue,
  CheckMayEndWithoutValue,
  CheckEndsWithoutValueHere,
  CheckDuplicateFunction,
  CheckFirstFunctionHere,
  CheckStrayWords,
  CheckCarriageReturn,
  CheckEmptyLineEndsBody,
  CheckUnendedBlock,
  // tacit-debug: limits, backtraces and the debugger
  InvalidDepthLimit,
  InvalidBreakpoint,
  DepthLimitReached,
  Interrupted,
  NoTerminal,
  CannotReadCommands,
  ComposedLine,
  BacktraceFrame,
  BacktraceNumberedFrame,
  BacktraceArguments,
  BacktraceArgumentValues,
  BacktraceScalars,
  BacktraceVectors,
  BacktraceMore,
  BacktraceFramesLeftOut,
  NoteEmptyOperand,
  NoteNumberTooLarge,
  NoteVectorAsValue,
  NoteIndexRange,
  NoteEmptyVector,
  NoteParameterNotPassed,
  NoteNoParameterPassed,
  NoteParameterInMain,
  NoteDeclaredElsewhere,
  NoteNeverDeclared,
  BreakNoLine,
  BreakNoFunction,
  BreakNoFunctionNear,
  BreakNoLineInFunction,
  BreakEmptyFunction,
  BreakpointHit,
  TemporaryBreakpointHit,
  BreakpointSet,
  TemporaryBreakpointSet,
  WatchpointSet,
  WatchpointHit,
  WatchOldValue,
  WatchNewValue,
  WatchpointScope,
  ValueUndeclared,
  StopInterrupted,
  StopFault,
  ProgramEnded,
  CommandEcho,
  UnknownCommand,
  UnknownCommandNear,
  CommandTakesNoArgument,
  CommandNeedsArgument,
  NotRunning,
  AlreadyStarted,
  FinishOutermost,
  NoBreakpointNumber,
  NotABreakpointNumber,
  NoBreakpoints,
  InfoBreakpointsHeader,
  InfoBreakpointRow,
  InfoTemporaryBreakpointRow,
  InfoWatchpointRow,
  UnknownInfo,
  PrintValue,
  PrintElement,
  PrintVector,
  PrintVectorElided,
  NoVariable,
  NoVariableNear,
  NotDeclaredYet,
  PrintIndexOutOfRange,
  NotAnIndex,
  NotAScalar,
  NoLocals,
  NoArguments,
  VectorLength,
  DisplayValue,
  NotAFrameNumber,
  NoFrameAtLevel,
  BottomFrame,
  TopFrame,
  DebuggerHelp,
};

// The text of a message with its arguments in place, without the newline.
std::string compose(Message message, std::initializer_list<std::string_view> args = {});
std::string compose(Message message, std::span<const std::string_view> args);
// The same, added to `text`: for writers that make many lines, such as a trace.
void append_composed(std::string& text, Message message,
                     std::initializer_list<std::string_view> args = {});
void append_composed(std::string& text, Message message, std::span<const std::string_view> args);

// A message that does not end the run.
void warn(Message message, std::initializer_list<std::string_view> args = {});

// While muted, `warn` writes nothing: a tool that reads the program to report on it in
// its own form does not want the reader's own warnings as well. Gives the setting before.
bool mute_warnings(bool muted);

// Writes the message and ends the process at once with the message's exit status.
[[noreturn]] void fail(Message message, std::initializer_list<std::string_view> args = {});

// What `fail` reports: the message, its arguments and the exit status that follows.
struct ReportedFault {
  Message message;
  std::initializer_list<std::string_view> args;
  int exit_status;
};

// Called by `fail` after the message is written and before the process ends: a tool may
// add what it knows of the run, or end the run its own way (by throwing) when the
// interpreter runs inside another program.
using FatalReportHook = void (*)(const ReportedFault& fault);
void set_fatal_report_hook(FatalReportHook hook);
