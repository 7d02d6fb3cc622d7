/*
 * Keeps the debugger's messages in one list macro, from which both the enumeration and the table
 * of rows are made, so a name cannot drift from its text. An entry gives the name, the stream, the
 * exit status and the text, in which each {} takes the next argument in order. Callers pass a
 * DebugMessage with its arguments to functions such as fail, warn and compose, or keep it in a
 * Complaint, which has room for three arguments. The helps' names need to be in scope only where
 * the texts are used, so the enumeration can be made here without them.
 */
#pragma once

#include <cstdint>

#include "console/messages.hpp"

// What tacit-debug writes of its own: about its command line, the run it watches and its
// debugger; and the debug adapter's few texts. The two long helps stand in the .cpp.
// clang-format off
#define TACIT_DEBUG_MESSAGES(X) \
  /* the command line */ \
  X(Usage, Error, 2, "usage: tacit-debug [OPTIONS] PROGRAM-FILE") \
  X(Help, Output, 0, debug_help) \
  X(Version, Output, 0, "tacit-debug {}\ncompiling tier: {}\nbaseline tier: {}") \
  X(UnknownOption, Error, 2, "tacit-debug: unknown option {} (see tacit-debug --help)") \
  X(MissingOptionValue, Error, 2, "tacit-debug: option {} needs a value (see tacit-debug --help)") \
  X(InvalidStatementCount, Error, 2, "tacit-debug: {} needs a whole number of statements, not {}") \
  X(InvalidDepthLimit, Error, 2, "tacit-debug: {} needs a whole number of frames, not {}") \
  X(InvalidCompileThreshold, Error, 2, "tacit-debug: {} needs a whole number of calls, not {}") \
  X(UnknownEngine, Error, 2, "tacit-debug: --engine is interpret, baseline, compile or auto, not {}") \
  X(CompileThresholdWithoutAuto, Error, 2, \
    "tacit-debug: --compile-threshold is for --engine=auto, not --engine={}") \
  X(UnknownListing, Error, 2, \
    "tacit-debug: --listing=ir is the only other listing, not --listing={}") \
  X(UnknownWarningName, Error, 2, "tacit-debug: unknown warning {} (see tacit-debug --help)") \
  X(UnknownWarningNameNear, Error, 2, \
    "tacit-debug: unknown warning {}; did you mean {}? (see tacit-debug --help)") \
  X(InvalidBreakpoint, Error, 2, "tacit-debug: --break {}: {}") \
  X(UnknownTracedFunction, Error, 2, \
    "tacit-debug: --trace names {}, which the program does not define") \
  X(NoTerminal, Error, 2, \
    "tacit-debug: the commands of -i come from the terminal, and there is none: {}") \
  X(CannotReadCommands, Error, 2, "tacit-debug: cannot read command file {}: {}") \
  X(CannotWriteProfile, Error, 1, "tacit-debug: cannot write profile file {}: {}") \
  X(CannotWriteAnnotation, Error, 1, "tacit-debug: cannot write annotation file {}: {}") \
  /* limits and Ctrl-C */ \
  X(StepLimitReached, Output, 124, "Step limit reached.") \
  X(DepthLimitReached, Output, 124, "Call depth limit {} reached.") \
  X(Interrupted, Error, 130, "Interrupted.") \
  /* the trace */ \
  X(TraceStep, Error, 0, "{}:{}: {}") \
  X(TraceDepth, Error, 0, "[{}] ") \
  X(TraceStoredScalar, Error, 0, "  => {} = {}") \
  X(TraceStoredElement, Error, 0, "  => {}[{}] = {}") \
  X(TraceDeclaredVector, Error, 0, "  => {}: length {}") \
  X(TraceJumpTaken, Error, 0, "  => jump taken") \
  X(TraceJumpNotTaken, Error, 0, "  => no jump") \
  X(TraceReturned, Error, 0, "  => {} = {} in {}") \
  X(TraceReturnDiscarded, Error, 0, "  => {}, discarded") \
  X(TraceRecent, Error, 0, "the last {} statements run, oldest first:") \
  /* the listing */ \
  X(Listing, Output, 0, "{}") \
  X(IrLowered, Output, 0, "; {}: as lowered") \
  X(IrOptimized, Output, 0, "; {}: after {}") \
  X(IrNotCompiled, Output, 0, "; not compiled: {}") \
  /* reads that find no number */ \
  X(InputAtEnd, Error, 0, "{}: warning: read at the end of input: {} keeps its value") \
  X(InputNotANumber, Error, 0, \
    "{}: warning: read of '{}', which is no number: {} = 0, and every later read keeps its " \
    "target's value") \
  X(InputOutOfRange, Error, 0, \
    "{}: warning: read of a number beyond 64 bits: {} takes the nearest limit, and every " \
    "later read keeps its target's value") \
  X(InputAfterFailure, Error, 0, \
    "{}: warning: read after a read that found no number: {} keeps its value") \
  X(InputCounts, Error, 0, "reads that found no number: {}") \
  X(InputCountAtEnd, Error, 0, "{} at the end of input") \
  X(InputCountNotANumber, Error, 0, "{} of a token that is no number") \
  X(InputCountOutOfRange, Error, 0, "{} beyond 64 bits") \
  X(InputCountAfterFailure, Error, 0, "{} after such a read") \
  /* the statistics and the profile */ \
  X(StatsStatements, Error, 0, "statements executed: {}") \
  X(StatsByType, Error, 0, "by statement type:") \
  X(StatsByFunction, Error, 0, "by function:") \
  X(StatsRow, Error, 0, "  {} {}") \
  X(StatsUnrecognizedType, Error, 0, "(unrecognized)") \
  X(StatsCalls, Error, 0, "calls made: {}") \
  X(StatsDeepestNesting, Error, 0, "deepest call nesting: {}") \
  X(StatsRunTime, Error, 0, "run time: {} s") \
  X(StatsCompiled, Error, 0, "compiled {} ({} instructions, {}) in {} s") \
  X(StatsNotCompiled, Error, 0, "not compiled: {}: {}") \
  X(StatsEntered, Error, 0, "{} ran machine code {} s after it got hot") \
  X(StatsTier, Error, 0, "compiling tier: {}") \
  X(FlameGraphHeading, Error, 0, "Statements executed per call path: {}, {} in all") \
  X(FlameGraphBox, Error, 0, "{}: {}% of the statements ({}), {} in {} itself") \
  X(FlameGraphCut, Error, 0, "Calls more than {} deep are not drawn: their statements are in the boxes below them") \
  X(FlameGraphReset, Error, 0, "Reset zoom") \
  X(FlameGraphSearch, Error, 0, "Search") \
  /* backtraces and their notes */ \
  X(BacktraceFrame, Error, 0, "{}:{}: in {}: {}") \
  X(BacktraceNumberedFrame, Error, 0, "#{}  {}:{}: in {}: {}") \
  X(BacktraceArguments, Error, 0, "    arguments: {} passed") \
  X(BacktraceArgumentValues, Error, 0, "    arguments: {} passed: {}") \
  X(BacktraceScalars, Error, 0, "    scalars: {}") \
  X(BacktraceVectors, Error, 0, "    vectors: {}") \
  X(BacktraceMore, Error, 0, "{}, and {} more") \
  X(BacktraceFramesLeftOut, Error, 0, "    ... {} frames left out ...") \
  X(NoteEmptyOperand, Error, 0, \
    "{}:{}: note: an operand is empty where the statement needs a value") \
  X(NoteNumberTooLarge, Error, 0, \
    "{}:{}: note: {} is above the largest value, 9223372036854775807") \
  X(NoteVectorAsValue, Error, 0, \
    "{}:{}: note: {} is a vector, declared here; a value must be a number or a scalar") \
  X(NoteIndexRange, Error, 0, \
    "{}:{}: note: vector {} has {} elements, so an index runs from 0 to {}; declared here") \
  X(NoteEmptyVector, Error, 0, "{}:{}: note: vector {} has no elements; declared here") \
  X(NoteParameterNotPassed, Error, 0, \
    "{}:{}: note: {} is not among the arguments of this call, which passes {} ({})") \
  X(NoteNoParameterPassed, Error, 0, \
    "{}:{}: note: {} is not among the arguments of this call, which passes none") \
  X(NoteParameterInMain, Error, 0, \
    "{}:{}: note: {} is no argument here: main's first frame is made by no call") \
  X(NoteDeclaredElsewhere, Error, 0, \
    "{}:{}: note: {} is declared here, which this frame had not run") \
  X(NoteNeverDeclared, Error, 0, "{}:{}: note: no statement of function {} declares {}") \
  X(NoteVectorAsScalar, Error, 0, \
    "{}:{}: note: {} is a vector, declared here; this statement needs a scalar") \
  X(NoteScalarAsVector, Error, 0, \
    "{}:{}: note: {} is a scalar, declared here; this statement needs a vector") \
  X(NoteDeclaredInCaller, Error, 0, \
    "{}:{}: note: {} is declared here, in function {}: a function sees only the names of its " \
    "own frame") \
  /* breakpoints, watchpoints and stops */ \
  X(BreakNoLine, Error, 0, "No statement runs at or after line {}.") \
  X(BreakNoFunction, Error, 0, "No function {} in the program.") \
  X(BreakNoFunctionNear, Error, 0, "No function {} in the program; did you mean {}?") \
  X(BreakNoLineInFunction, Error, 0, "Function {} has no statement at or after line {}.") \
  X(BreakEmptyFunction, Error, 0, "Function {} has no statement to stop at.") \
  X(BreakNoFunctionNorFile, Error, 0, "No function {} in the program, and the program's file is {}.") \
  X(BreakNoLabel, Error, 0, "Function {} has no label {}.") \
  X(BreakNothingAfterLabel, Error, 0, "Function {} has no statement after label {}.") \
  X(BreakpointHit, Error, 0, "Breakpoint {}, {}:{}: in {}: {}") \
  X(TemporaryBreakpointHit, Error, 0, "Temporary breakpoint {}, {}:{}: in {}: {}") \
  X(BreakpointSet, Error, 0, "Breakpoint {} at {}:{}: in {}: {}") \
  X(TemporaryBreakpointSet, Error, 0, "Temporary breakpoint {} at {}:{}: in {}: {}") \
  X(ConditionError, Error, 0, "Error in testing condition for breakpoint {}: {}") \
  X(ConditionRemoved, Error, 0, "Breakpoint {} now unconditional.") \
  X(WillIgnore, Error, 0, "Will ignore next {} crossings of breakpoint {}.") \
  X(WillStopNextTime, Error, 0, "Will stop next time breakpoint {} is reached.") \
  X(WillIgnoreContinuing, Error, 0, \
    "Will ignore next {} crossings of breakpoint {}.  Continuing.") \
  X(NotACount, Error, 0, "Not a count: {} (a whole number from 1)") \
  X(InfoStopOnlyIf, Error, 0, "        stop only if {}") \
  X(InfoIgnoreNext, Error, 0, "        will ignore next {} hits") \
  X(WatchpointSet, Error, 0, "Watchpoint {}: {}") \
  X(WatchpointHit, Error, 0, "Watchpoint {}: {} changed") \
  X(WatchOldValue, Error, 0, "Old value = {}") \
  X(WatchNewValue, Error, 0, "New value = {}") \
  X(WatchpointScope, Error, 0, "Watchpoint {} deleted: the frame of {} has returned.") \
  X(ValueUndeclared, Error, 0, "<undeclared>") \
  X(StopInterrupted, Error, 0, "Program interrupted.") \
  X(StopArguments, Error, 0, "{} ({})") \
  X(StopFault, Error, 0, "Program stopped: {}") \
  X(CannotStart, Error, 0, "The program cannot start: {}. The session ends.") \
  X(ProgramEnded, Error, 0, "[The program ended with exit status {}.]") \
  /* the commands */ \
  /* a line composed elsewhere */ \
  X(ComposedLine, Error, 0, "{}") \
  X(CommandEcho, Error, 0, "(tacit) {}") \
  /* Ctrl-D at the prompt: ends the line the prompt stands on */ \
  X(EndOfTypedCommands, Error, 0, "quit") \
  X(UnknownCommand, Error, 0, "Undefined command: \"{}\".  Try \"help\".") \
  X(UnknownCommandNear, Error, 0, "Undefined command: \"{}\"; did you mean \"{}\"?") \
  X(CommandTakesNoArgument, Error, 0, "\"{}\" takes no argument.") \
  X(CommandNeedsArgument, Error, 0, "Argument required: {}") \
  X(NotRunning, Error, 0, "The program is not being run.") \
  X(NoMoreHistory, Error, 0, "No more reverse-execution history.") \
  X(WatchpointGoneBack, Error, 0, "Watchpoint {} deleted: going back left the frame of {}.") \
  X(OutputStaysWritten, Error, 0, \
    "Going back leaves the program's output as it was written; going forward again " \
    "writes only what is new.") \
  X(NotAHistorySize, Error, 0, "Not a number of statements: {}") \
  X(PastIsNotChanged, Error, 0, \
    "The past cannot be changed: go on to where the program stood first.") \
  X(HistorySize, Error, 0, "Going back may undo the last {} statements.") \
  X(UnknownSetting, Error, 0, \
    "Undefined set command: \"{}\".  Try \"set history-size N\" or \"set var\".") \
  X(UnknownShow, Error, 0, "Undefined show command: \"{}\".  Try \"show history-size\".") \
  X(ValueReturned, Error, 0, "Value returned is {}") \
  X(FinishOutermost, Error, 0, "\"finish\" not meaningful in the outermost frame.") \
  X(NoBreakpointNumber, Error, 0, "No breakpoint number {}.") \
  X(NotABreakpointNumber, Error, 0, "Not a breakpoint number: {}") \
  X(NoBreakpoints, Error, 0, "No breakpoints or watchpoints.") \
  X(InfoBreakpointsHeader, Error, 0, "Num  Type        Disp  Hits  Where") \
  X(InfoBreakpointRow, Error, 0, "{}breakpoint  keep  {}{}:{}: in {}") \
  X(InfoTemporaryBreakpointRow, Error, 0, "{}breakpoint  del   {}{}:{}: in {}") \
  X(InfoWatchpointRow, Error, 0, "{}watchpoint  keep  {}{} (frame of {})") \
  X(UnknownInfo, Error, 0, \
    "Undefined info command: \"{}\".  Try \"info breakpoints\", \"info locals\", " \
    "\"info args\", \"info display\" or \"info frame\".") \
  X(PrintValue, Error, 0, "{} = {}") \
  X(PrintElement, Error, 0, "{}[{}] = {}") \
  X(PrintVector, Error, 0, "{} = {{}}") \
  X(PrintVectorElided, Error, 0, "{} = {{}, ...} (the first {} of {} elements)") \
  X(NoVariable, Error, 0, "No scalar or vector {} in the current frame.") \
  X(NoVariableNear, Error, 0, "No scalar or vector {} in the current frame; did you mean {}?") \
  X(NotDeclaredYet, Error, 0, "{} is not declared in this frame yet.") \
  X(PrintIndexOutOfRange, Error, 0, "Index {} is out of range for vector {} of {} elements.") \
  X(ExpressionSyntax, Error, 0, "A syntax error in expression, near `{}'.") \
  X(ExpressionNumberTooLarge, Error, 0, \
    "{} is above the largest value, 9223372036854775807.") \
  X(ExpressionVectorAsValue, Error, 0, \
    "{} is a vector; a value is a number, a scalar or an element V[I].") \
  X(ExpressionDivisionByZero, Error, 0, "Division by zero.") \
  X(ExpressionDivisionOverflow, Error, 0, \
    "Division overflow: the smallest value divided by -1 does not fit in 64 bits.") \
  X(UnknownFormat, Error, 0, "Undefined output format \"{}\".") \
  X(SetNeedsAssignment, Error, 0, "Argument required: set var NAME = EXPR") \
  X(SetWholeVector, Error, 0, "{} is a vector: set var {}[INDEX] = EXPR sets one element.") \
  X(NotAScalar, Error, 0, "Not a scalar of the current frame: {}") \
  X(NoLocals, Error, 0, "No locals.") \
  X(NoArguments, Error, 0, "No arguments.") \
  X(VectorLength, Error, 0, "{} = vector of {} elements") \
  X(DisplayValue, Error, 0, "{}: {}") \
  X(InfoFrameCaller, Error, 0, "    called by frame {}, in {}") \
  X(InfoFrameCallee, Error, 0, "    caller of frame {}, in {}") \
  X(ListedLine, Error, 0, "{}\t{}") \
  X(ListPastTheEnd, Error, 0, "Line number {} out of range; \"{}\" has {} lines.") \
  X(NoDisplayNumber, Error, 0, "No display number {}.") \
  X(NoDisplays, Error, 0, "There are no auto-display expressions now.") \
  X(InfoDisplayHeader, Error, 0, "Auto-display expressions now in effect:") \
  X(InfoDisplayRow, Error, 0, "{}{}") \
  X(InfoDisplayRowIn, Error, 0, "{}{} (in {})") \
  X(NotAFrameNumber, Error, 0, "Not a frame number: {}") \
  X(NoFrameAtLevel, Error, 0, "No frame at level {}.") \
  X(BottomFrame, Error, 0, "Bottom (innermost) frame selected; you cannot go down.") \
  X(TopFrame, Error, 0, "Initial frame selected; you cannot go up.") \
  X(DebuggerHelp, Error, 0, debugger_help) \
  /* tacit-dap's, told to its client rather than written */ \
  X(CannotOpenInputFile, Error, 0, "Cannot open input file {}: {}")
// clang-format on

enum class DebugMessage : std::uint8_t { TACIT_DEBUG_MESSAGES(TACIT_MESSAGE_ENUMERATOR) };
// Gives the stream, status and text that the list holds for a message. It is defined in the .cpp,
// where the two help texts are in scope, so the table exists once however many files include this
// header. The status matters for messages that end a run: 2 goes with a bad command line, 124 with
// a step or depth limit, and 130 with Ctrl-C, which is 128 plus 2, the number of SIGINT. The
// enumeration is stored in one byte, so the list can grow to 256 entries, values 0 to 255, before
// its type must be widened.
const MessageRow& message_row(DebugMessage message);
