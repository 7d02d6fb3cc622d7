/*
 * Runs the debugger's text interface: reads a command, finds its row in a table and calls the
 * method the row points to, until a command gives false or the input ends. The methods check their
 * argument, act on the DebugSession and answer through warn(). Those that let the program run
 * resume the session, wait for a stop and hand it to report(), which resets the selected frame and
 * the place of `list` before it shows anything. The selected frame, level_, is what print, info,
 * watch and set var look at. run_interactive() builds the parts, starts the session and drives the
 * loop.
 */
#include "debug/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "check/near_name.hpp"
#include "debug/command_source.hpp"
#include "debug/debug_messages.hpp"
#include "debug/debug_session.hpp"
#include "debug/expression.hpp"
#include "debug/input_diagnostics.hpp"
#include "debug/interrupt.hpp"
#include "debug/run_report.hpp"

namespace {

// A whole vector is shown up to this many elements, as gdb's print does.
constexpr std::size_t printed_elements = 200;

// Only blanks and tabs are cut; a text of nothing else gives an empty view. The result points into
// `text`, whose characters must outlive it.
std::string_view trimmed(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

// The first word and the rest after it.
std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
  // ` ignore 2  5 ` gives `ignore` and `2  5`: blanks inside the rest stay, and a later call
  // splits them. Without a rest the second view is empty.
  text = trimmed(text);
  std::size_t blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), trimmed(text.substr(blank))};
}

template <class Number>
std::optional<Number> number(std::string_view text) {
  Number value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number that fits the type: `5x`, an empty text, a value too large,
  // or `-1` for an unsigned type gives none, so a caller can tell a mistake from 0.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// How print shows a value: `p/x` in hexadecimal, as the 64 bits it holds.
enum class Format : std::uint8_t { Decimal, Hexadecimal };

std::string formatted(std::int64_t value, Format format) {
  if (format == Format::Decimal) return std::to_string(value);
  std::array<char, 16> digits{};
  // Through unsigned, so that -1 prints as 0xffffffffffffffff and not with a sign. Sixteen digits
  // hold any 64-bit value, so the conversion cannot run out of room.
  auto end = std::to_chars(digits.begin(), digits.end(), static_cast<std::uint64_t>(value), 16);
  return "0x" + std::string(digits.begin(), end.ptr);
}

std::string padded(std::string text, std::size_t width) {
  // Fills on the right for table columns; a longer text is never cut and pushes the rest of its
  // row along.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

class CommandLine;

constexpr std::string_view print_usage = "print EXPR|VECTOR, print/x EXPR|VECTOR";

enum class Argument : std::uint8_t { None, Optional, Required };

// One command: how it is called, whether it takes an argument and the method that runs it. An
// alias place not used holds an empty string. execute() checks `argument` before the call, so a
// method whose row says Required never gets an empty one through the table.
struct CommandRow {
  std::string_view name;
  std::array<std::string_view, 2> aliases;
  Argument argument;
  std::string_view usage;  // for a missing argument
  bool (CommandLine::*run)(std::string_view argument);
};

class CommandLine {
 public:
  // The session is held by reference and report_ is made from its lines and inspector, so the
  // session must outlive this object.
  CommandLine(DebugSession& session, const DebugOptions& options)
      : session_(session), report_(options.program, session.lines(), session.inspector()) {}

  // False when the session is to end.
  bool execute(std::string_view line, bool repeat_empty);
  void report(const StopEvent& stop);
  // A run that has not ended, as after quit or after going back from the end, gives 0.
  int exit_status() const { return ended_status_.value_or(0); }
  bool ended() const { return ended_status_.has_value(); }

  bool add_breakpoint(std::string_view where) { return set_breakpoint(where, false); }
  // What Tab offers for `word` after `before`: a command, a function, a name of the frame.
  std::vector<std::string> completions(std::string_view before, std::string_view word) const;

 private:
  struct Display {
    int number;
    std::string expression;
    // The function of the frame it was made in, whose names it shows; none: any frame's.
    const Function* function;
  };

  static const std::vector<CommandRow>& commands();

  bool stopped_in_a_frame() const { return !ended() && session_.inspector().frame_count() > 0; }
  // False, after saying why, when there is no frame to look at.
  bool need_frame() const {
    // Commands that look at a frame call this first; frame(level_) is then in range, as report()
    // and the frame commands keep level_ below the frame count.
    if (stopped_in_a_frame()) return true;
    warn(DebugMessage::NotRunning);
    return false;
  }
  void go(Resumption how);
  void show_displays();
  void show_display(const Display& display);
  bool undisplay(std::string_view numbers);
  bool list(std::string_view what);
  void list_lines(std::size_t first, std::size_t last);
  bool info_display();
  bool info_frame();
  bool set_breakpoint(std::string_view where, bool temporary);
  std::variant<std::string, Complaint> describe(std::string_view expression,
                                                Format format = Format::Decimal) const;

  bool run(std::string_view) {
    // Before the program is first resumed, run only continues from where it waits. Otherwise the
    // stop that follows restart() is taken in by wait() without being reported, and the run
    // continues from there.
    if (ended() || started_) {
      // From the start again, with the input it read: to the first stop on the way.
      ended_status_.reset();
      session_.restart();
      session_.wait();
    }
    go({ResumeMode::Continue});
    return true;
  }
  bool reverse_step(std::string_view) { return go_back(DebugSession::Rewind::Step); }
  bool reverse_next(std::string_view) { return go_back(DebugSession::Rewind::Next); }
  bool reverse_finish(std::string_view) {
    // The outermost level is the frame count less 1: with 3 frames, level 2 has no call to go back
    // to. A program not yet started is left to go_back(), which says so.
    if (started_ && (!stopped_in_a_frame() || level_ + 1 == session_.inspector().frame_count())) {
      warn(DebugMessage::FinishOutermost);
      return true;
    }
    return go_back(DebugSession::Rewind::Finish);
  }
  bool reverse_continue(std::string_view) { return go_back(DebugSession::Rewind::Continue); }
  bool go_back(DebugSession::Rewind how) {
    if (!started_) {
      warn(DebugMessage::NotRunning);
      return true;
    }
    // Going back from the end of the program revives it: without this reset ended() would stay
    // true, and the commands would refuse a frame that is there again.
    ended_status_.reset();
    session_.rewind(how, level_);
    report(session_.wait());
    return true;
  }
  bool set(std::string_view setting);
  bool show(std::string_view setting);
  bool continue_(std::string_view count);
  bool step(std::string_view count) { return go_repeatedly(count, {ResumeMode::Step}); }
  bool next(std::string_view count) { return go_repeatedly(count, {ResumeMode::Next}); }
  bool until(std::string_view);
  // `how` COUNT times (1 without a count), told at the last stop or at one that is no step.
  bool go_repeatedly(std::string_view count, Resumption how);
  bool finish(std::string_view);
  bool go_on(Resumption how) {
    if (ended()) {
      warn(DebugMessage::NotRunning);
    } else {
      go(how);
    }
    return true;
  }
  // The one command that gives false, which ends the loop in run_interactive().
  bool quit(std::string_view) { return false; }
  bool help(std::string_view) {
    warn(DebugMessage::DebuggerHelp);
    return true;
  }
  bool break_(std::string_view where) { return set_breakpoint(where, false); }
  bool condition(std::string_view what);
  bool ignore(std::string_view what);
  bool tbreak(std::string_view where) { return set_breakpoint(where, true); }
  bool delete_(std::string_view numbers);
  bool info(std::string_view what);
  bool info_breakpoints();
  bool info_locals();
  bool info_args();
  bool watch(std::string_view name);
  bool display(std::string_view expression);
  bool print(std::string_view expression);
  bool set_variable(std::string_view assignment);
  bool backtrace(std::string_view) {
    if (need_frame()) report_.numbered_frames();
    return true;
  }
  bool frame(std::string_view level);
  bool up(std::string_view count) { return move(count, true); }
  bool down(std::string_view count) { return move(count, false); }
  bool move(std::string_view count, bool up);
  void show_frame() {
    // Another frame is shown, so a bare `list` starts around its line again.
    list_next_ = 0;
    report_.frame_line(level_, DebugMessage::BacktraceNumberedFrame, std::to_string(level_));
  }

  DebugSession& session_;
  RunReport report_;
  std::size_t level_ = 0;  // the selected frame
  bool started_ = false;
  // Set by report() when the program exits, emptied by run() and go_back(); while it holds a
  // value, ended() is true.
  std::optional<int> ended_status_;
  StopEvent last_stop_;
  std::vector<Display> displays_;
  // Only grows, so that the number of a deleted display is not given again.
  int last_display_ = 0;
  std::size_t list_next_ = 0;  // where a bare `list` goes on; 0: around the stop
  std::string last_line_;
  bool told_output_kept_ = false;
};

// A member function, since the rows take the addresses of private methods; the table is made at
// the first call and shared from then on.
const std::vector<CommandRow>& CommandLine::commands() {
  static const std::vector<CommandRow> rows = {
      {"break", {"b", "br"}, Argument::Required, "break WHERE [if EXPR]", &CommandLine::break_},
      {"tbreak", {}, Argument::Required, "tbreak WHERE [if EXPR]", &CommandLine::tbreak},
      {"condition", {}, Argument::Required, "condition N [EXPR]", &CommandLine::condition},
      {"ignore", {}, Argument::Required, "ignore N COUNT", &CommandLine::ignore},
      {"delete", {"d"}, Argument::Optional, "", &CommandLine::delete_},
      {"info",
       {"i"},
       Argument::Required,
       "info breakpoints|locals|args|display|frame",
       &CommandLine::info},
      {"watch", {}, Argument::Required, "watch SCALAR|VECTOR[INDEX]", &CommandLine::watch},
      {"display", {}, Argument::Optional, "", &CommandLine::display},
      {"undisplay", {}, Argument::Optional, "", &CommandLine::undisplay},
      {"list", {"l"}, Argument::Optional, "", &CommandLine::list},
      {"run", {"r"}, Argument::None, "", &CommandLine::run},
      {"continue", {"c"}, Argument::Optional, "", &CommandLine::continue_},
      {"step", {"s"}, Argument::Optional, "", &CommandLine::step},
      {"next", {"n"}, Argument::Optional, "", &CommandLine::next},
      {"until", {"u"}, Argument::None, "", &CommandLine::until},
      {"finish", {"fin"}, Argument::None, "", &CommandLine::finish},
      {"reverse-step", {"rs"}, Argument::None, "", &CommandLine::reverse_step},
      {"reverse-next", {"rn"}, Argument::None, "", &CommandLine::reverse_next},
      {"reverse-finish", {}, Argument::None, "", &CommandLine::reverse_finish},
      {"reverse-continue", {"rc"}, Argument::None, "", &CommandLine::reverse_continue},
      {"set", {}, Argument::Required, "set history-size N|set var NAME = EXPR", &CommandLine::set},
      {"show", {}, Argument::Required, "show history-size", &CommandLine::show},
      {"backtrace", {"bt", "where"}, Argument::None, "", &CommandLine::backtrace},
      {"frame", {"f"}, Argument::Optional, "", &CommandLine::frame},
      {"up", {}, Argument::Optional, "", &CommandLine::up},
      {"down", {}, Argument::Optional, "", &CommandLine::down},
      {"print", {"p"}, Argument::Required, print_usage, &CommandLine::print},
      {"quit", {"q"}, Argument::None, "", &CommandLine::quit},
      {"help", {"h"}, Argument::None, "", &CommandLine::help},
  };
  return rows;
}

// The row `word` names: a name, an alias, or a prefix of one name only, as gdb takes them.
const CommandRow* find_command(const std::vector<CommandRow>& rows, std::string_view word) {
  const CommandRow* prefixed = nullptr;
  int prefixes = 0;
  for (const CommandRow& row : rows) {
    // An exact name or alias wins at once, whatever else begins with it: `s` is step although set
    // and show begin with it too. `unt` fits until alone, while `con` fits condition and continue
    // and so gives null. `word` must not be empty, as it would equal the unused aliases.
    if (row.name == word || row.aliases[0] == word || row.aliases[1] == word) return &row;
    if (row.name.starts_with(word)) {
      prefixed = &row;
      ++prefixes;
    }
  }
  return prefixes == 1 ? prefixed : nullptr;
}

std::vector<std::string> CommandLine::completions(std::string_view before,
                                                  std::string_view word) const {
  // Views of names held by the command table and the session; only the matches are copied.
  std::vector<std::string_view> offered;
  auto [first, rest] = split_word(before);
  const CommandRow* row = first.empty() ? nullptr : find_command(commands(), first);
  // Compares the method and not the text typed, so `b`, `br` and `break` are offered the same
  // names.
  auto is = [&](bool (CommandLine::*run)(std::string_view)) {
    return row != nullptr && row->run == run;
  };
  if (first.empty()) {
    for (const CommandRow& command : commands()) offered.push_back(command.name);
  } else if (is(&CommandLine::info)) {
    offered = {"args", "breakpoints", "display", "frame", "locals", "watchpoints"};
  } else if (is(&CommandLine::set) && rest.empty()) {
    offered = {"var"};
  } else if (is(&CommandLine::break_) || is(&CommandLine::tbreak) || is(&CommandLine::list)) {
    for (const Function& function : session_.interpreter().functions) {
      offered.push_back(function.name);
    }
  } else if (row != nullptr && stopped_in_a_frame()) {
    const RunInspector& run = session_.inspector();
    const FrameLayout& layout = run.layout(*run.frame(level_).code);
    for (const FrameLayout::Name& scalar : layout.scalars()) offered.push_back(scalar.name);
    for (const FrameLayout::Name& vector : layout.vectors()) offered.push_back(vector.name);
  }
  std::vector<std::string> matching;
  for (std::string_view name : offered) {
    if (!name.empty() && name.starts_with(word)) matching.emplace_back(name);
  }
  std::sort(matching.begin(), matching.end());
  // unique() drops only neighbours, so the sort must come first. Two functions may share a name,
  // which is then offered once.
  matching.erase(std::unique(matching.begin(), matching.end()), matching.end());
  return matching;
}

bool CommandLine::execute(std::string_view line, bool repeat_empty) {
  if (trimmed(line).empty()) {
    // An empty line repeats the last command typed, as gdb does; in a file it is nothing.
    if (!repeat_empty || last_line_.empty()) return true;
    // The view now points into last_line_, which nothing changes until the command is done.
    line = last_line_;
  } else if (repeat_empty) {
    last_line_ = std::string(line);
  }
  auto [word, argument] = split_word(line);
  const CommandRow* row = find_command(commands(), word);
  // `p/x v`: a format, for print alone, goes on to it ahead of the argument.
  std::string formatted_argument;
  // `p/x v` splits into the word `p/x` and the argument `v`; `p` finds the row of print, and the
  // method gets `/x v`. The string stands outside this block because `argument` points into it
  // until the command has run. A slash in first place is left out, as find_command() needs a word
  // that is not empty.
  if (std::size_t slash = word.find('/'); row == nullptr && slash != 0 && slash != word.npos) {
    const CommandRow* printing = find_command(commands(), word.substr(0, slash));
    if (printing != nullptr && printing->run == &CommandLine::print) {
      row = printing;
      formatted_argument = std::string(word.substr(slash)) + ' ' + std::string(argument);
      argument = formatted_argument;
    }
  }
  if (row == nullptr) {
    std::vector<std::string_view> names;
    for (const CommandRow& command : commands()) names.push_back(command.name);
    if (auto near = near_name(word, names)) {
      warn(DebugMessage::UnknownCommandNear, {word, *near});
    } else {
      warn(DebugMessage::UnknownCommand, {word});
    }
    // Mistakes in a command are told and give true too: false would end the session.
    return true;
  }
  if (row->argument == Argument::None && !argument.empty()) {
    warn(DebugMessage::CommandTakesNoArgument, {row->name});
    return true;
  }
  if (row->argument == Argument::Required && argument.empty()) {
    warn(DebugMessage::CommandNeedsArgument, {row->usage});
    return true;
  }
  return (this->*row->run)(argument);
}

void CommandLine::go(Resumption how) {
  started_ = true;
  session_.resume(how);
  report(session_.wait());
}

// Tells a stop and takes on the state it brings. The selection goes back to the top frame, since
// the old level may not exist any more. An exit records the status and returns before the
// inspector is asked for frames; displays come last, evaluated in the new top frame.
void CommandLine::report(const StopEvent& stop) {
  level_ = 0;
  list_next_ = 0;
  last_stop_ = stop;
  if (stop.reason == StopReason::Exited) {
    ended_status_ = stop.exit_status;
    warn(DebugMessage::ProgramEnded, {std::to_string(stop.exit_status)});
    return;
  }
  if (session_.inspector().frame_count() == 0) return;
  auto value = [](const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : compose(DebugMessage::ValueUndeclared);
  };
  std::string number = std::to_string(stop.number);
  switch (stop.reason) {
    case StopReason::Breakpoint:
      // A breakpoint can stop with an error in its condition, which is told before the stop line.
      if (!stop.condition_error.empty()) {
        warn(DebugMessage::ConditionError, {number, stop.condition_error});
      }
      report_.stop_line(
          0, stop.temporary ? DebugMessage::TemporaryBreakpointHit : DebugMessage::BreakpointHit,
          number);
      break;
    case StopReason::Pause:
      warn(DebugMessage::StopInterrupted);
      report_.stop_line(0, DebugMessage::BacktraceFrame);
      break;
    case StopReason::Watch:
      warn(DebugMessage::WatchpointHit, {number, stop.watched});
      warn(DebugMessage::WatchOldValue, {value(stop.old_value)});
      warn(DebugMessage::WatchNewValue, {value(stop.new_value)});
      report_.stop_line(0, DebugMessage::BacktraceFrame);
      break;
    case StopReason::WatchScope:
      warn(DebugMessage::WatchpointScope, {number, stop.watched});
      report_.stop_line(0, DebugMessage::BacktraceFrame);
      break;
    case StopReason::Fault: {
      warn(DebugMessage::StopFault, {stop.fault_text});
      report_.stop_line(0, DebugMessage::BacktraceFrame);
      // Views of the event's own strings, good while `stop` lives.
      std::vector<std::string_view> args(stop.fault_args.begin(), stop.fault_args.end());
      report_.notes(stop.fault, args);
      break;
    }
    case StopReason::Entry:
    case StopReason::Step:
    // Exited has returned above and does not get here.
    case StopReason::Exited: report_.stop_line(0, DebugMessage::BacktraceFrame); break;
  }
  if (stop.history_start) warn(DebugMessage::NoMoreHistory);
  for (const auto& [number, name] : stop.watches_gone) {
    warn(DebugMessage::WatchpointGoneBack, {std::to_string(number), name});
  }
  // Said once a session, as the first step back over a write comes.
  if (stop.output_kept && !told_output_kept_) {
    warn(DebugMessage::OutputStaysWritten);
    told_output_kept_ = true;
  }
  show_displays();
}

bool CommandLine::set(std::string_view setting) {
  auto [word, value] = split_word(setting);
  if (word == "var" || word == "variable") return set_variable(value);
  if (word != "history-size") {
    warn(DebugMessage::UnknownSetting, {word});
  } else if (std::optional<std::uint64_t> statements = number<std::uint64_t>(value)) {
    session_.limit_history(*statements);
  } else {
    warn(DebugMessage::NotAHistorySize, {value});
  }
  return true;
}

bool CommandLine::show(std::string_view setting) {
  if (setting == "history-size") {
    warn(DebugMessage::HistorySize, {std::to_string(session_.history_limit())});
  } else {
    warn(DebugMessage::UnknownShow, {setting});
  }
  return true;
}

bool CommandLine::set_breakpoint(std::string_view where, bool temporary) {
  // `WHERE if EXPR`, as gdb takes a condition.
  std::string_view condition;
  if (std::size_t at = where.find(" if "); at != std::string_view::npos) {
    condition = trimmed(where.substr(at + 4));
    where = trimmed(where.substr(0, at));
    // Checked before the breakpoint is made, so that a faulty condition leaves none behind.
    // `main:12 if x > 3` gives the place `main:12` and the condition `x > 3`; the first ` if `
    // divides.
    if (auto complaint = expression_syntax(condition)) {
      warn(DebugMessage::ComposedLine, {complaint->text()});
      return true;
    }
  }
  auto set = session_.add_breakpoint(where, temporary);
  if (const Complaint* complaint = std::get_if<Complaint>(&set)) {
    warn(DebugMessage::ComposedLine, {complaint->text()});
    return true;
  }
  const Breakpoint& breakpoint = std::get<Breakpoint>(set);
  if (!condition.empty()) session_.set_condition(breakpoint.number, std::string(condition));
  const Function& function = session_.interpreter().functions[breakpoint.place.function];
  const Stmt& stmt = function.statements[breakpoint.place.statement];
  warn(temporary ? DebugMessage::TemporaryBreakpointSet : DebugMessage::BreakpointSet,
       {std::to_string(breakpoint.number), report_.path(), std::to_string(stmt.line), function.name,
        report_.statement_text(stmt)});
  return true;
}

bool CommandLine::condition(std::string_view what) {
  auto [word, expression] = split_word(what);
  std::optional<int> number_given = number<int>(word);
  if (!number_given) {
    warn(DebugMessage::NotABreakpointNumber, {word});
    return true;
  }
  // No expression means that the condition is to go, so there is no syntax to check;
  // set_condition() then gets the empty string, which stands for none. A condition that was set is
  // not confirmed with a message.
  if (auto complaint = expression.empty() ? std::nullopt : expression_syntax(expression)) {
    warn(DebugMessage::ComposedLine, {complaint->text()});
  } else if (ended() || !session_.set_condition(*number_given, std::string(expression))) {
    warn(DebugMessage::NoBreakpointNumber, {word});
  } else if (expression.empty()) {
    warn(DebugMessage::ConditionRemoved, {word});
  }
  return true;
}

bool CommandLine::ignore(std::string_view what) {
  auto [word, count_text] = split_word(what);
  std::optional<int> number_given = number<int>(word);
  // Both numbers are read first and then judged in turn: the breakpoint number, the count, and
  // whether such a breakpoint exists. A missing COUNT reads as none, not as 0, so `ignore 2` asks
  // for the argument.
  std::optional<std::uint64_t> count = number<std::uint64_t>(count_text);
  if (!number_given) {
    warn(DebugMessage::NotABreakpointNumber, {word});
  } else if (!count) {
    warn(DebugMessage::CommandNeedsArgument, {"ignore N COUNT"});
  } else if (ended() || !session_.set_ignore_count(*number_given, *count)) {
    warn(DebugMessage::NoBreakpointNumber, {word});
  } else if (*count == 0) {
    warn(DebugMessage::WillStopNextTime, {word});
  } else {
    warn(DebugMessage::WillIgnore, {count_text, word});
  }
  return true;
}

bool CommandLine::continue_(std::string_view count) {
  if (!count.empty()) {
    std::optional<std::uint64_t> times = number<std::uint64_t>(count);
    // `continue 3` sets an ignore count of 2, so the third hit from here stops. 0 is refused
    // first, since 0 - 1 would wrap to a huge count. A temporary breakpoint is gone once hit and
    // has no count to set; after another kind of stop COUNT changes nothing.
    if (!times || *times == 0) {
      warn(DebugMessage::NotACount, {count});
      return true;
    }
    // As gdb: the breakpoint stopped at is passed COUNT - 1 more times.
    if (!ended() && last_stop_.reason == StopReason::Breakpoint && !last_stop_.temporary &&
        session_.set_ignore_count(last_stop_.number, *times - 1)) {
      warn(DebugMessage::WillIgnoreContinuing,
           {std::to_string(*times - 1), std::to_string(last_stop_.number)});
    }
  }
  return go_on({ResumeMode::Continue});
}

// Runs until the selected frame has returned and tells the value it gave. With 5 frames and level
// 1 selected, frames 0 and 1 go and 5 - 1 - 1 = 3 are left; another number, or a stop for another
// reason, means that the return was not reached, and no value is told.
bool CommandLine::finish(std::string_view) {
  if (!need_frame()) return true;
  const RunInspector& run = session_.inspector();
  const std::size_t depth = run.frame_count();
  if (level_ + 1 == depth) {
    warn(DebugMessage::FinishOutermost);
    return true;
  }
  // Taken before the run goes on: afterwards these levels belong to other frames. The functions
  // and statements themselves stay in the program.
  const Function& finished = *run.frame(level_).function;
  const Stmt& call = *run.frame(level_ + 1).statement;
  const std::size_t left = depth - level_ - 1;
  go_on({ResumeMode::Finish, level_});
  if (last_stop_.reason != StopReason::Step || !stopped_in_a_frame() || run.frame_count() != left) {
    return true;
  }
  // A `ret` with a value stores it under the call's result name, which the caller declared.
  std::uint32_t ret = session_.control().left_statement();
  // An index outside the function names no statement, so there is no `ret` to read.
  if (ret >= finished.statements.size()) return true;
  const Stmt& returned = finished.statements[ret];
  std::optional<std::int64_t> value = run.scalar(0, call.operand2);
  if (returned.type == StmtType::Ret && !returned.operand1.empty() && value) {
    warn(DebugMessage::ValueReturned, {std::to_string(*value)});
  }
  return true;
}

bool CommandLine::go_repeatedly(std::string_view count, Resumption how) {
  std::optional<std::uint64_t> times = count.empty() ? 1 : number<std::uint64_t>(count);
  if (!times || *times == 0) {
    warn(DebugMessage::NotACount, {count});
    return true;
  }
  if (ended()) {
    warn(DebugMessage::NotRunning);
    return true;
  }
  started_ = true;
  for (std::uint64_t i = 1;; ++i) {
    session_.resume(how);
    StopEvent stop = session_.wait();
    // `step 5` passes four steps in silence and reports the fifth. A breakpoint, watchpoint, fault
    // or exit on the way ends the count early, so that it is not lost.
    if (i == *times || stop.reason != StopReason::Step) {
      report(stop);
      return true;
    }
  }
}

bool CommandLine::until(std::string_view) {
  if (!need_frame()) return true;
  // Next, but on past a jump back: until a later line of this frame, or its return.
  const RunInspector& run = session_.inspector();
  const std::size_t depth = run.frame_count();
  const std::size_t line = run.frame(0).statement->line;
  for (;;) {
    session_.resume({ResumeMode::Next});
    StopEvent stop = session_.wait();
    if (stop.reason != StopReason::Step || run.frame_count() < depth ||
        run.frame(0).statement->line > line) {
      report(stop);
      return true;
    }
  }
}

bool CommandLine::delete_(std::string_view numbers) {
  if (numbers.empty()) {
    if (ended()) return true;
    for (const Breakpoint& breakpoint : session_.breakpoints()) {
      session_.delete_breakpoint(breakpoint.number);
    }
    for (const DebugSession::Watchpoint& watch : session_.watchpoints()) {
      session_.delete_breakpoint(watch.number);
    }
    return true;
  }
  // Each number is handled for itself: a bad one is told and the others are still deleted. Numbers
  // of watchpoints go the same way.
  while (!numbers.empty()) {
    auto [word, rest] = split_word(numbers);
    numbers = rest;
    std::optional<int> number_given = number<int>(word);
    if (!number_given) {
      warn(DebugMessage::NotABreakpointNumber, {word});
    } else if (!session_.delete_breakpoint(*number_given)) {
      warn(DebugMessage::NoBreakpointNumber, {word});
    }
  }
  return true;
}

bool CommandLine::info(std::string_view what) {
  // A plain variable, not a structured binding: clang 14 cannot capture those.
  const std::string_view word = split_word(what).first;
  // Takes the beginning of a name, as in `info b` or `info loc`. These names differ in their first
  // letters, so one letter is enough; `watchpoints` is taken in full only. Words after the first
  // are not looked at.
  auto is = [&](std::string_view name, std::size_t shortest) {
    return word.size() >= shortest && name.starts_with(word);
  };
  if (is("breakpoints", 1) || word == "watchpoints") return info_breakpoints();
  if (is("locals", 1)) return info_locals();
  if (is("args", 1)) return info_args();
  if (is("display", 1)) return info_display();
  if (is("frame", 1)) return info_frame();
  warn(DebugMessage::UnknownInfo, {word});
  return true;
}

bool CommandLine::info_breakpoints() {
  // Breakpoints and watchpoints come from two lists; their rows are gathered here so that the
  // table can be sorted by number across both.
  struct Row {
    int number;
    std::string text;
  };
  std::vector<Row> rows;
  if (!ended()) {
    for (const Breakpoint& breakpoint : session_.breakpoints()) {
      const Function& function = session_.interpreter().functions[breakpoint.place.function];
      const Stmt& stmt = function.statements[breakpoint.place.statement];
      std::string text = compose(
          breakpoint.temporary ? DebugMessage::InfoTemporaryBreakpointRow
                               : DebugMessage::InfoBreakpointRow,
          {padded(std::to_string(breakpoint.number), 5), padded(std::to_string(breakpoint.hits), 6),
           report_.path(), std::to_string(stmt.line), function.name});
      if (!breakpoint.condition.empty()) {
        text += '\n' + compose(DebugMessage::InfoStopOnlyIf, {breakpoint.condition});
      }
      if (breakpoint.ignore_count > 0) {
        text +=
            '\n' + compose(DebugMessage::InfoIgnoreNext, {std::to_string(breakpoint.ignore_count)});
      }
      rows.push_back({breakpoint.number, std::move(text)});
    }
    for (const DebugSession::Watchpoint& watch : session_.watchpoints()) {
      const RunInspector& run = session_.inspector();
      // `depth` counts frames from the outermost, levels from the top: with 5 frames, depth 2 is
      // level 3. The level changes as calls come and go above, the depth does not.
      std::string_view function = run.frame(run.frame_count() - watch.depth).function->name;
      rows.push_back({watch.number, compose(DebugMessage::InfoWatchpointRow,
                                            {padded(std::to_string(watch.number), 5), padded("", 6),
                                             watch.name, function})});
    }
  }
  if (rows.empty()) {
    warn(DebugMessage::NoBreakpoints);
    return true;
  }
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.number < b.number; });
  warn(DebugMessage::InfoBreakpointsHeader);
  for (const Row& row : rows) warn(DebugMessage::ComposedLine, {row.text});
  return true;
}

bool CommandLine::info_locals() {
  if (!need_frame()) return true;
  const RunInspector& run = session_.inspector();
  std::vector<RunInspector::Scalar> scalars = run.scalars(level_);
  std::vector<RunInspector::Vector> vectors = run.vectors(level_);
  for (const RunInspector::Scalar& scalar : scalars) {
    warn(DebugMessage::PrintValue, {scalar.name, std::to_string(scalar.value)});
  }
  for (const RunInspector::Vector& vector : vectors) {
    // Vectors are told by length only; print shows the elements.
    warn(DebugMessage::VectorLength, {vector.name, std::to_string(vector.elements.size())});
  }
  if (scalars.empty() && vectors.empty()) warn(DebugMessage::NoLocals);
  return true;
}

bool CommandLine::info_args() {
  if (!need_frame()) return true;
  std::vector<RunInspector::Scalar> parameters = session_.inspector().parameters(level_);
  for (const RunInspector::Scalar& parameter : parameters) {
    warn(DebugMessage::PrintValue, {parameter.name, std::to_string(parameter.value)});
  }
  if (parameters.empty()) warn(DebugMessage::NoArguments);
  return true;
}

bool CommandLine::watch(std::string_view name) {
  if (!need_frame()) return true;
  auto set = session_.watch(level_, name);
  if (const Complaint* complaint = std::get_if<Complaint>(&set)) {
    warn(DebugMessage::ComposedLine, {complaint->text()});
  } else {
    const DebugSession::Watchpoint& watchpoint = std::get<DebugSession::Watchpoint>(set);
    warn(DebugMessage::WatchpointSet, {std::to_string(watchpoint.number), watchpoint.name});
  }
  return true;
}

// What print and display show. Four readings are tried in turn: a scalar of that name, a whole
// vector, one element, and last any expression; the first that fits gives the text. Nothing is
// written here: a Complaint goes back to the caller, which shows it in its own way.
std::variant<std::string, Complaint> CommandLine::describe(std::string_view expression,
                                                           Format format) const {
  const RunInspector& run = session_.inspector();
  expression = trimmed(expression);
  // A name alone first: one of the code's may hold what reads as an operator, as `a-b`.
  if (std::optional<std::int64_t> value = run.scalar(level_, expression)) {
    return compose(DebugMessage::PrintValue, {expression, formatted(*value, format)});
  }
  if (std::optional<RunInspector::Vector> vector = run.vector(level_, expression)) {
    std::string elements;
    std::size_t shown = std::min(vector->elements.size(), printed_elements);
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) elements += ", ";
      elements += formatted(vector->elements[i], format);
    }
    // Of 250 elements the first 200 are shown, and the line names both counts.
    if (shown < vector->elements.size()) {
      return compose(DebugMessage::PrintVectorElided, {expression, elements, std::to_string(shown),
                                                       std::to_string(vector->elements.size())});
    }
    return compose(DebugMessage::PrintVector, {expression, elements});
  }
  // An element names the index it reached, as `v[4] = 7` for `v[i+1]`.
  if (std::optional<ElementReference> element = element_reference(expression)) {
    auto place = resolve_element(run, level_, *element);
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
    const ElementPlace& found = std::get<ElementPlace>(place);
    // The format is for the value; the index stays decimal.
    return compose(DebugMessage::PrintElement,
                   {element->vector, std::to_string(found.index), formatted(*found.value, format)});
  }
  auto value = evaluate_expression(run, level_, expression);
  if (const Complaint* complaint = std::get_if<Complaint>(&value)) return *complaint;
  return compose(DebugMessage::PrintValue,
                 {expression, formatted(std::get<std::int64_t>(value), format)});
}

bool CommandLine::print(std::string_view expression) {
  Format format = Format::Decimal;
  // `/x v` comes from execute(), which has moved the format ahead of the argument; `print /x v`
  // typed with a blank reads the same.
  if (expression.starts_with('/')) {
    auto [letters, rest] = split_word(expression.substr(1));
    if (letters == "x") {
      format = Format::Hexadecimal;
    } else if (letters != "d") {
      warn(DebugMessage::UnknownFormat, {letters});
      return true;
    }
    expression = rest;
    // `print/x` alone passes the argument check of execute(), because the format counts as an
    // argument there, so the missing expression must be caught here.
    if (expression.empty()) {
      warn(DebugMessage::CommandNeedsArgument, {print_usage});
      return true;
    }
  }
  if (!need_frame()) return true;
  auto described = describe(expression, format);
  if (const Complaint* complaint = std::get_if<Complaint>(&described)) {
    warn(DebugMessage::ComposedLine, {complaint->text()});
  } else {
    warn(DebugMessage::ComposedLine, {std::get<std::string>(described)});
  }
  return true;
}

bool CommandLine::set_variable(std::string_view text) {
  if (!need_frame()) return true;
  std::optional<Assignment> assignment = split_assignment(text);
  // A text without an assignment, or with one side empty, is refused before the session sees it; a
  // successful set writes nothing.
  if (!assignment || assignment->target.empty() || assignment->value.empty()) {
    warn(DebugMessage::SetNeedsAssignment);
    return true;
  }
  auto set = session_.set_variable(level_, assignment->target, assignment->value);
  if (const Complaint* complaint = std::get_if<Complaint>(&set)) {
    warn(DebugMessage::ComposedLine, {complaint->text()});
  }
  return true;
}

void CommandLine::show_display(const Display& display) {
  auto described = describe(display.expression);
  // An expression that cannot be evaluated shows its complaint in place of a value, and the
  // display stays for the next stop.
  const Complaint* complaint = std::get_if<Complaint>(&described);
  warn(DebugMessage::DisplayValue,
       {std::to_string(display.number),
        complaint != nullptr ? complaint->text() : std::get<std::string>(described)});
}

void CommandLine::show_displays() {
  if (!stopped_in_a_frame()) return;
  // A frame of another function has none of the names: its displays wait, unsaid.
  const Function* here = session_.inspector().frame(level_).function;
  for (const Display& display : displays_) {
    if (display.function == nullptr || display.function == here) show_display(display);
  }
}

bool CommandLine::display(std::string_view expression) {
  if (expression.empty()) {
    show_displays();
    return true;
  }
  // Without a frame the display is bound to no function: it is kept, shown at later stops in
  // whatever function, and not shown now.
  const Function* here =
      stopped_in_a_frame() ? session_.inspector().frame(level_).function : nullptr;
  displays_.push_back({++last_display_, std::string(expression), here});
  if (here != nullptr) show_display(displays_.back());
  return true;
}

bool CommandLine::undisplay(std::string_view numbers) {
  if (numbers.empty()) displays_.clear();
  while (!numbers.empty()) {
    auto [word, rest] = split_word(numbers);
    numbers = rest;
    std::optional<int> number_given = number<int>(word);
    // erase_if() gives how many it removed; 0 is told like a word that is no number, and the loop
    // goes on with the next.
    if (!number_given || std::erase_if(displays_, [&](const Display& display) {
                           return display.number == *number_given;
                         }) == 0) {
      warn(DebugMessage::NoDisplayNumber, {word});
    }
  }
  return true;
}

// The selected frame, its arguments and variables, and the frames next to it.
bool CommandLine::info_frame() {
  if (!need_frame()) return true;
  const RunInspector& run = session_.inspector();
  show_frame();
  report_.frame_values(level_, true);
  // Levels grow towards the outermost frame: the caller is one up, missing for the outermost, and
  // the callee one down, missing at level 0. Without the tests level_ - 1 would wrap.
  if (level_ + 1 < run.frame_count()) {
    warn(DebugMessage::InfoFrameCaller,
         {std::to_string(level_ + 1), run.frame(level_ + 1).function->name});
  }
  if (level_ > 0) {
    warn(DebugMessage::InfoFrameCallee,
         {std::to_string(level_ - 1), run.frame(level_ - 1).function->name});
  }
  return true;
}

bool CommandLine::info_display() {
  if (displays_.empty()) {
    warn(DebugMessage::NoDisplays);
    return true;
  }
  warn(DebugMessage::InfoDisplayHeader);
  for (const Display& display : displays_) {
    std::string number = std::to_string(display.number) + ':';
    if (display.function == nullptr) {
      warn(DebugMessage::InfoDisplayRow, {padded(number, 5), display.expression});
    } else {
      warn(DebugMessage::InfoDisplayRowIn,
           {padded(number, 5), display.expression, display.function->name});
    }
  }
  return true;
}

// Ten lines around the stop, or a place, as gdb lists them; then the ten after.
bool CommandLine::list(std::string_view what) {
  constexpr std::size_t shown = 10;
  auto around = [&](std::size_t line) {
    std::size_t first = line > shown / 2 ? line - shown / 2 : 1;
    // A line past the end is named as asked.
    list_lines(line > session_.lines().count() ? line : first, first + shown - 1);
  };
  // The forms are tried in turn: FIRST,LAST, a line, a place as break takes it, then, without an
  // argument, the lines after the last listing, those around the selected frame's statement, or
  // the top of the file.
  if (std::size_t comma = what.find(','); comma != std::string_view::npos) {
    std::optional<std::size_t> first = number<std::size_t>(trimmed(what.substr(0, comma)));
    std::optional<std::size_t> last = number<std::size_t>(trimmed(what.substr(comma + 1)));
    if (!first || !last || *first == 0 || *last < *first) {
      warn(DebugMessage::CommandNeedsArgument, {"list [FIRST,LAST|LINE|WHERE]"});
    } else {
      list_lines(*first, *last);
    }
  } else if (std::optional<std::size_t> line = number<std::size_t>(what)) {
    around(*line);
  } else if (!what.empty()) {
    auto place = session_.control().breakpoints().resolve(what, report_.path());
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) {
      warn(DebugMessage::ComposedLine, {complaint->text()});
    } else {
      const StatementPlace& found = std::get<StatementPlace>(place);
      around(session_.interpreter().functions[found.function].statements[found.statement].line);
    }
  } else if (list_next_ != 0) {
    list_lines(list_next_, list_next_ + shown - 1);
  } else if (stopped_in_a_frame() && session_.inspector().frame(level_).statement != nullptr) {
    around(session_.inspector().frame(level_).statement->line);
  } else {
    around(1);
  }
  return true;
}

void CommandLine::list_lines(std::size_t first, std::size_t last) {
  const ProgramLines& lines = session_.lines();
  // Lines count from 1. A start past the end is refused and leaves list_next_ alone; an end past
  // it is cut to the last line. After the last line list_next_ is count + 1, so a further `list`
  // says that the end was reached.
  if (first > lines.count()) {
    warn(DebugMessage::ListPastTheEnd,
         {std::to_string(first), report_.path(), std::to_string(lines.count())});
    return;
  }
  last = std::min(last, lines.count());
  for (std::size_t line = first; line <= last; ++line) {
    warn(DebugMessage::ListedLine, {std::to_string(line), lines.line(line)});
  }
  list_next_ = last + 1;
}

bool CommandLine::frame(std::string_view level) {
  if (!need_frame()) return true;
  if (!level.empty()) {
    std::optional<std::size_t> chosen = number<std::size_t>(level);
    if (!chosen) {
      warn(DebugMessage::NotAFrameNumber, {level});
      return true;
    }
    // Levels run from 0 to the frame count less 1; level_ changes only after both tests, so a
    // refused number keeps the selection.
    if (*chosen >= session_.inspector().frame_count()) {
      warn(DebugMessage::NoFrameAtLevel, {level});
      return true;
    }
    level_ = *chosen;
  }
  show_frame();
  return true;
}

bool CommandLine::move(std::string_view count, bool up) {
  if (!need_frame()) return true;
  std::optional<std::size_t> frames = count.empty() ? 1 : number<std::size_t>(count);
  if (!frames) {
    warn(DebugMessage::NotAFrameNumber, {count});
    return true;
  }
  const std::size_t top = session_.inspector().frame_count() - 1;
  if (up ? level_ == top : level_ == 0) {
    warn(up ? DebugMessage::TopFrame : DebugMessage::BottomFrame);
    return true;
  }
  // A count too large stops at the end: with top 2 and level_ 1, `up 5` adds min(5, 1) and gives
  // 2, `down 5` takes min(5, 1) and gives 0. The bounds also keep the unsigned arithmetic from
  // wrapping.
  level_ = up ? level_ + std::min(*frames, top - level_) : level_ - std::min(*frames, level_);
  show_frame();
  return true;
}

}  // namespace

int run_interactive(const DebugOptions& options) {
  // The objects are declared in the order of need: the session gets a pointer to `input`, and the
  // command line a reference to the session, so each is destroyed after what uses it.
  CommandSource commands(options.command_file, options.interactive);
  InputDiagnostics input(options.program, standard_input());
  DebugSession::Settings settings;
  settings.input = &input;
  settings.step_limit = options.step_limit;
  settings.depth_limit = options.depth_limit;
  DebugSession session(options.program, settings);
  CommandLine command_line(session, options);
  commands.complete_with([&command_line](std::string_view before, std::string_view word) {
    return command_line.completions(before, word);
  });
  // Breakpoints and the interrupt handling are in place before start(), so that neither an early
  // statement nor an early interrupt is missed.
  for (const std::string& where : options.breakpoints) command_line.add_breakpoint(where);
  PauseOnInterrupt interrupt(session.control(), true);
  session.start();
  StopEvent first = session.wait();
  if (first.reason == StopReason::Fault && session.inspector().frame_count() == 0) {
    // No frame to stop in (no main): the report is out, and the run ends with its status.
    warn(DebugMessage::CannotStart, {first.fault_text});
    session.resume({ResumeMode::Continue});
    return session.wait().exit_status;
  }
  command_line.report(first);
  // next() gives nothing at the end of the commands; `typed` lets an empty line repeat the last
  // command at the keyboard but not in a file.
  while (std::optional<CommandSource::Line> line = commands.next()) {
    if (!command_line.execute(line->text, line->typed)) break;
  }
  return command_line.exit_status();
}
