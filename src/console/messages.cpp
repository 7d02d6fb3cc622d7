/*
 * Fills the arguments into a catalogue message and writes it to the channel its row names. Both
 * warn and fail go through write, but only warn heeds the muting, so a fatal message is still
 * written on a muted thread. Around that write, fail calls the hooks in a fixed order: the prelude
 * before it, then this thread's hook, then the process's.
 */
#include "console/messages.hpp"

#include <cstdlib>
#include <utility>

#include "console/output.hpp"

namespace {

// Sized and ordered by the list it comes from, as the enumeration is.
constexpr MessageRow rows[] = {TACIT_MESSAGES(TACIT_MESSAGE_ROW)};

FatalReportHook fatal_report_hook = nullptr;
FatalReportHook fatal_report_prelude = nullptr;
constinit thread_local FatalReportHook thread_fatal_report_hook = nullptr;
// By thread: a checker muting its reader on one thread leaves the others' warnings.
thread_local bool warnings_muted = false;

void write(MessageId message, std::initializer_list<std::string_view> args) {
  std::string line = compose(message, args);
  line += '\n';
  if (message.row().channel == Channel::Output) {
    standard_output().write_text(line);
  } else {
    write_to_standard_error(line);
  }
}

}  // namespace

const MessageRow& message_row(Message message) { return rows[static_cast<std::size_t>(message)]; }

std::string compose(MessageId message, std::initializer_list<std::string_view> args) {
  std::string result;
  append_composed(result, message, args);
  return result;
}

std::string compose(MessageId message, std::span<const std::string_view> args) {
  std::string result;
  append_composed(result, message, args);
  return result;
}

void append_composed(std::string& text, MessageId message,
                     std::initializer_list<std::string_view> args) {
  append_composed(text, message, std::span<const std::string_view>(args.begin(), args.size()));
}

// Each argument replaces the next "{}": "Index {} out of range for vector {}" with 7 and v gives
// "Index 7 out of range for vector v". Surplus arguments are dropped and surplus "{}" stay as
// text. A "{}" inside an argument is not filled, since only the template is searched.
void append_composed(std::string& text, MessageId message, std::span<const std::string_view> args) {
  std::string_view rest = message.row().text;
  for (std::string_view arg : args) {
    std::size_t at = rest.find("{}");
    if (at == std::string_view::npos) break;
    text.append(rest.substr(0, at)).append(arg);
    rest.remove_prefix(at + 2);
  }
  text.append(rest);
}

void warn(MessageId message, std::initializer_list<std::string_view> args) {
  if (!warnings_muted) write(message, args);
}

// The caller hands the returned setting back when done, so nested mutings restore correctly.
bool mute_warnings(bool muted) {
  bool before = warnings_muted;
  warnings_muted = muted;
  return before;
}

void set_fatal_report_hook(FatalReportHook hook) { fatal_report_hook = hook; }

void set_fatal_report_prelude(FatalReportHook hook) { fatal_report_prelude = hook; }

FatalReportHook set_thread_fatal_report_hook(FatalReportHook hook) {
  return std::exchange(thread_fatal_report_hook, hook);
}

void fail(MessageId message, std::initializer_list<std::string_view> args) {
  // `args` only refers to the caller's array, so a hook that throws must copy what it wants to
  // keep.
  const ReportedFault fault{message, args, message.row().exit_status};
  if (fatal_report_prelude != nullptr) fatal_report_prelude(fault);
  write(message, args);
  // When this hook throws, neither the process's hook nor the exit below is reached.
  if (thread_fatal_report_hook != nullptr) thread_fatal_report_hook(fault);
  if (fatal_report_hook != nullptr) fatal_report_hook(fault);
  // At once and without teardown: a deep call stack would otherwise take long to free.
  std::_Exit(message.row().exit_status);
}
