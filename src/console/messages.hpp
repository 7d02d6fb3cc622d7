#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Where a message goes: to standard output, in order with the program's own output, or
// to standard error.
enum class Channel : std::uint8_t { Output, Error };

// A message as its catalogue lists it: the text, with "{}" where an argument stands,
// where it goes, and how the process ends after it (0: the run goes on).
struct MessageRow {
  std::string_view text;
  Channel channel;
  int exit_status;
};

// A catalogue is a list of rows X(id, channel, exit status, text); from it come its
// enumeration and its table of rows, which these make.
#define TACIT_MESSAGE_ENUMERATOR(id, channel, exit_status, text) id,
#define TACIT_MESSAGE_ROW(id, channel, exit_status, text) \
  MessageRow{text, Channel::channel, exit_status},

// The messages tacit itself writes: the reader's, the program's faults, the command
// line's; and the interpreter's refusal when tacit-debug asks for every function compiled.
// clang-format off
#define TACIT_MESSAGES(X) \
  X(UnrecognizedMnemonic, Output, 0, "Unrecognized mnemonic: {}") \
  X(UnsupportedStatementType, Output, 0, "Unsupported statement type.") \
  X(ResolutionFailed, Output, 1, "Resolution of argument {} failed.") \
  X(UndeclaredVariable, Output, 1, "Use of undeclared variable {}") \
  X(LabelNotFound, Output, 1, "Label {} not found.") \
  X(UndefinedFunction, Output, 1, "Attempt to call an undefined function {}") \
  X(IndexOutOfRange, Output, 1, "Index {} out of range for vector {}") \
  X(InvalidVectorSize, Output, 1, "Invalid size {} for vector {}") \
  X(DivisionByZero, Output, 1, "Division by zero.") \
  X(DivisionOverflow, Output, 1, "Division overflow.") \
  X(OutOfMemory, Output, 1, "Out of memory") \
  X(CallStackOverflow, Output, 1, "Call stack overflow.") \
  X(CannotOpenProgramFile, Output, 1, "Cannot open program file {}: {}") \
  X(Usage, Error, 2, "usage: tacit PROGRAM-FILE") \
  X(WriteError, Error, 74, "tacit: write error: {}") \
  X(TierUnavailable, Error, 1, "tacit-debug: the compiling tier is not available: {}")
// clang-format on

enum class Message : std::uint8_t { TACIT_MESSAGES(TACIT_MESSAGE_ENUMERATOR) };
const MessageRow& message_row(Message message);

// A message of any catalogue: each is an enumeration with its `message_row` beside it,
// so the functions below take the messages of tacit, the checker and tacit-debug alike.
class MessageId {
 public:
  template <class Catalogue>
  requires requires(Catalogue id) {
    { message_row(id) } -> std::same_as<const MessageRow&>;
  }
  MessageId(Catalogue id) : row_(&message_row(id)) {}

  const MessageRow& row() const { return *row_; }
  bool operator==(const MessageId&) const = default;

 private:
  const MessageRow* row_;
};

// The text of a message with its arguments in place, without the newline.
std::string compose(MessageId message, std::initializer_list<std::string_view> args = {});
std::string compose(MessageId message, std::span<const std::string_view> args);
// The same, added to `text`: for writers that make many lines, such as a trace.
void append_composed(std::string& text, MessageId message,
                     std::initializer_list<std::string_view> args = {});
void append_composed(std::string& text, MessageId message, std::span<const std::string_view> args);

// A message that does not end the run.
void warn(MessageId message, std::initializer_list<std::string_view> args = {});

// While muted, `warn` writes nothing on the muting thread: a tool that reads the program to report
// on it in its own form does not want the reader's own warnings as well. Gives the setting before.
bool mute_warnings(bool muted);

// Writes the message and ends the process at once with the message's exit status.
[[noreturn]] void fail(MessageId message, std::initializer_list<std::string_view> args = {});

// What `fail` reports: the message, its arguments and the exit status that follows.
struct ReportedFault {
  MessageId message;
  std::initializer_list<std::string_view> args;
  int exit_status;
};

// Called by `fail` after the message is written and before the process ends: a tool may
// add what it knows of the run, or end the run its own way (by throwing) when the
// interpreter runs inside another program.
using FatalReportHook = void (*)(const ReportedFault& fault);
void set_fatal_report_hook(FatalReportHook hook);
// The hook of a run inside another program, for this thread only and before the
// process's: it ends the run by throwing, and the host goes on. Gives the one before.
FatalReportHook set_thread_fatal_report_hook(FatalReportHook hook);
// Called by `fail` before the message is written: what led to the fault (the last
// statements run) then comes before the report, where one terminal shows both.
void set_fatal_report_prelude(FatalReportHook hook);
