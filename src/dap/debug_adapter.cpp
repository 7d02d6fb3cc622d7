/*
 * Answers a debug client's requests for one launched program. handle finds the request's row in
 * commands and calls its handler, which answers through client_ or throws a Refusal that handle
 * turns into a refused response. launch builds the session, configurationDone starts it, and from
 * then on tell_stop reports its stops while let_go sets it going again. stopped_ tells the
 * handlers whether the run may be looked at; halted_, under halt_mutex_, tells end_run when it may
 * be taken down. What references_ hands out holds for one stop only.
 */
#include "dap/debug_adapter.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <new>
#include <string_view>
#include <utility>
#include <variant>

#include "console/shown_text.hpp"
#include "dap/frame_variables.hpp"
#include "debug/debug_messages.hpp"
#include "debug/expression.hpp"
#include "debug/run_report.hpp"

using nlohmann::json;

namespace {

// A request that cannot be done, with the reason the client is told: any bytes, a NUL
// included, as a path or a name may hold.
struct Refusal {
  std::string reason;
};

// The program runs on one thread; the protocol names it.
constexpr int program_thread = 1;

// A client that asks for every frame of a deep recursion still gets a bounded answer, and
// the total, so that it can ask for more.
constexpr std::size_t largest_stack_page = 10000;

// In the debug console, what follows it is a line of the program's input, not an expression.
constexpr std::string_view typed_line_marker = ">";

// Why a launch with noDebug neither sets breakpoints nor pauses.
constexpr const char* without_debugging = "the program runs without debugging";

// An absent field, an explicit null and a field of something that is no object all give the same
// null, so calls can be nested. The result refers into `object`, which must outlive it.
const json& member(const json& object, const char* name) {
  static const json none;
  if (!object.is_object()) return none;
  auto found = object.find(name);
  return found == object.end() ? none : *found;
}

std::string text_argument(const json& arguments, const char* name) {
  const json& value = member(arguments, name);
  if (!value.is_string()) throw Refusal{std::string("\"") + name + "\" must be given as a string"};
  return value.get<std::string>();
}

// Anything but a JSON true counts as false, the string "true" and the number 1 included.
bool flag_argument(const json& arguments, const char* name) {
  const json& value = member(arguments, name);
  return value.is_boolean() && value.get<bool>();
}

// Where the program's input is typed, if it is: in the debug console, or in a terminal
// of the client's (in the debug console where the client opens none).
enum class Typing : std::uint8_t { None, DebugConsole, Terminal };
Typing typing_of(const json& arguments) {
  const json& console = member(arguments, "console");
  // Leaving "console" out means the same as "internalConsole"; any value not named here, of
  // whatever type, is refused.
  if (console.is_null() || console == "internalConsole") return Typing::None;
  if (console == "debugConsole") return Typing::DebugConsole;
  if (console == "integratedTerminal") return Typing::Terminal;
  throw Refusal{"\"console\" must be \"debugConsole\" (the program reads what is typed after " +
                std::string(typed_line_marker) +
                " in the debug console), \"integratedTerminal\" (what is typed in a terminal) "
                "or \"internalConsole\""};
}

// A count or index: absent, negative or not a whole number counts as 0.
std::size_t size_argument(const json& arguments, const char* name) {
  const json& value = member(arguments, name);
  if (value.is_number_unsigned()) {
    // Where size_t has 32 bits, a plain cast would turn 4294967301 into 5; the clamp keeps it
    // huge, and the callers' own bounds then apply.
    return static_cast<std::size_t>(std::min<std::uint64_t>(
        value.get<std::uint64_t>(), std::numeric_limits<std::size_t>::max()));
  }
  return 0;
}

// Works on the text alone: "/a/b/../c" becomes "/a/c", symbolic links stay unresolved and the file
// need not exist. If the current directory cannot be had, the path comes back as given.
std::string absolute_path(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

bool same_file(const std::string& a, const std::string& b) {
  if (absolute_path(a) == absolute_path(b)) return true;
  std::error_code error;
  // Reached when the spellings differ, as through a symbolic link. A file that cannot be looked at
  // counts as a different one, since equivalent then gives false.
  return std::filesystem::equivalent(a, b, error);
}

const char* stop_reason(StopReason reason) {
  switch (reason) {
    case StopReason::Entry: return "entry";
    case StopReason::Breakpoint: return "breakpoint";
    case StopReason::Step: return "step";
    case StopReason::Pause: return "pause";
    case StopReason::Watch:
    case StopReason::WatchScope: return "data breakpoint";
    case StopReason::Fault: return "exception";
    // tell_stop reports an exit with events of its own and returns before it asks for a reason, so
    // this case needs no word of the protocol.
    case StopReason::Exited: break;
  }
  return "pause";
}

}  // namespace

struct DebugAdapter::Command {
  std::string_view name;
  Handler handler;
};

// Names match exactly, case included. A new request needs its row here, and where the protocol has
// a capability for it, the flag in initialize as well.
const DebugAdapter::Command DebugAdapter::commands[] = {
    {"initialize", &DebugAdapter::initialize},
    {"launch", &DebugAdapter::launch},
    {"setBreakpoints", &DebugAdapter::set_breakpoints},
    {"setFunctionBreakpoints", &DebugAdapter::set_function_breakpoints},
    {"setExceptionBreakpoints", &DebugAdapter::set_exception_breakpoints},
    {"configurationDone", &DebugAdapter::configuration_done},
    {"threads", &DebugAdapter::threads},
    {"continue", &DebugAdapter::continue_run},
    {"next", &DebugAdapter::next},
    {"stepIn", &DebugAdapter::step_in},
    {"stepOut", &DebugAdapter::step_out},
    {"stepBack", &DebugAdapter::step_back},
    {"reverseContinue", &DebugAdapter::reverse_continue},
    {"restart", &DebugAdapter::restart},
    {"pause", &DebugAdapter::pause},
    {"stackTrace", &DebugAdapter::stack_trace},
    {"scopes", &DebugAdapter::scopes},
    {"variables", &DebugAdapter::variables},
    {"exceptionInfo", &DebugAdapter::exception_info},
    {"evaluate", &DebugAdapter::evaluate},
    {"setVariable", &DebugAdapter::set_variable},
    {"dataBreakpointInfo", &DebugAdapter::data_breakpoint_info},
    {"setDataBreakpoints", &DebugAdapter::set_data_breakpoints},
    {"terminate", &DebugAdapter::terminate},
    {"disconnect", &DebugAdapter::disconnect},
};

// ClientChannel holds a mutex and cannot be copied, so the adapter refers to the caller's, which
// must outlive it.
DebugAdapter::DebugAdapter(ClientChannel& client, ProgramConsole& console)
    : client_(client), console_(console) {}

// The session's callbacks hold `this`, so the run has to be over before the members they use are
// destroyed.
DebugAdapter::~DebugAdapter() { end_run(); }

void DebugAdapter::handle(const json& message) {
  const json& type = member(message, "type");
  if (type == "response") return;  // the adapter asks the client nothing
  const json& command = member(message, "command");
  if (type != "request" || !command.is_string()) {
    client_.refuse(
        message,
        "not a request: a request is an object with \"type\": \"request\" and a \"command\"");
    return;
  }
  const std::string& name = command.get_ref<const std::string&>();
  auto found = std::find_if(std::begin(commands), std::end(commands),
                            [&](const Command& known) { return known.name == name; });
  if (found == std::end(commands)) {
    client_.refuse(message, "unknown request \"" + name + "\"");
    return;
  }
  // A client may leave without ever having initialized; everything else has to wait, since the
  // line numbering is not agreed on before that.
  if (!initialized_ && found->name != "initialize" && found->name != "disconnect") {
    client_.refuse(message, "the first request must be \"initialize\"");
    return;
  }
  // A handler must do what can throw before it responds. An exception after the response would
  // have the client receive a second, refusing answer to the same request.
  try {
    (this->*found->handler)(message, member(message, "arguments"));
  } catch (const Refusal& refusal) {
    client_.refuse(message, refusal.reason);
  } catch (const json::exception& error) {
    // Covers a handler that reads a JSON value as a type it does not have, so that a malformed
    // request costs one refusal and not the session.
    client_.refuse(message, std::string("malformed arguments: ") + error.what());
  } catch (const std::bad_alloc&) {
    client_.refuse(message, "out of memory");
  }
}

void DebugAdapter::initialize(const Request& request, const Arguments& arguments) {
  if (initialized_) throw Refusal{"the session is initialized already"};
  initialized_ = true;
  client_runs_terminals_ = flag_argument(arguments, "supportsRunInTerminalRequest");
  const json& from_one = member(arguments, "linesStartAt1");
  line_offset_ = from_one.is_boolean() && !from_one.get<bool>() ? 1 : 0;
  // Each flag invites requests or arguments that must be served: supportsStepBack the stepBack and
  // reverseContinue rows, supportsLogPoints the logMessage that asked_of reads. Taking out a
  // handler means taking out its flag.
  client_.respond(request, {{"supportsConfigurationDoneRequest", true},
                            {"supportsFunctionBreakpoints", true},
                            {"supportsTerminateRequest", true},
                            {"supportsExceptionInfoRequest", true},
                            {"supportsEvaluateForHovers", true},
                            {"supportsSetVariable", true},
                            {"supportsConditionalBreakpoints", true},
                            {"supportsHitConditionalBreakpoints", true},
                            {"supportsLogPoints", true},
                            {"supportsDataBreakpoints", true},
                            {"supportsDelayedStackTraceLoading", true},
                            {"supportsStepBack", true},
                            {"supportsRestartRequest", true},
                            {"supportTerminateDebuggee", false},
                            {"exceptionBreakpointFilters", json::array()}});
}

// session_ is set only after the checks, so a launch that one of them refuses leaves it empty, and
// the client can send another.
void DebugAdapter::launch(const Request& request, const Arguments& arguments) {
  if (session_) throw Refusal{"a program is launched already"};
  std::string program = absolute_path(text_argument(arguments, "program"));
  std::optional<std::string> input;
  if (!member(arguments, "input").is_null())
    input = absolute_path(text_argument(arguments, "input"));
  no_debug_ = flag_argument(arguments, "noDebug");
  const Typing typing = typing_of(arguments);
  if (typing != Typing::None && input) {
    throw Refusal{"the input comes from the file \"input\" or is typed (\"console\"), not both"};
  }
  // `path` goes through connect to the session, while `program` stays the absolute name that
  // source() gives the client and set_breakpoints compares with.
  std::string path = program;
  if (std::optional<std::string> problem = console_.connect(path, input, typing != Typing::None)) {
    throw Refusal{*problem};
  }
  // Comes after connect, so that a launch refused there leaves no idle terminal open at the
  // client.
  if (typing == Typing::Terminal) open_typing_terminal(program);
  DebugSession::Settings settings;
  // With noDebug, a stop at the entry would leave the user with a paused program although no
  // debugging was asked for, so noDebug wins.
  settings.stop_at_entry = flag_argument(arguments, "stopOnEntry") && !no_debug_;
  // The stop arrives on the run's thread, not on the one that handles requests; tell_stop
  // therefore shares halted_ with end_run under a lock.
  settings.on_stop = [this](const StopEvent& event) { tell_stop(event); };
  settings.on_log = [this](const std::string& text) {
    // After what the program wrote before it, as a stop is.
    console_.flush();
    client_.event("output", {{"category", "console"}, {"output", text + "\n"}});
  };
  // The program's input is the process's own, from connect on.
  input_diagnostics_ = std::make_unique<InputDiagnostics>(
      program, standard_input(), [this](const std::string& warning) {
        // Typed input ends as the run is taken down: that end is no news to the user.
        if (ending_) return;
        console_.flush();
        client_.event("output", {{"category", "console"}, {"output", warning + "\n"}});
      });
  // A bare pointer: input_diagnostics_ owns the object and has to keep it for as long as the
  // session may read from it.
  settings.input = input_diagnostics_.get();
  session_ = std::make_unique<DebugSession>(path, std::move(settings));
  // Moved only now, since the terminal's texts and the input diagnostics above still needed the
  // name.
  program_ = std::move(program);
  client_.respond(request);
  // Breakpoints are set once there is a program to resolve their lines in.
  client_.event("initialized");
}

// Tries the client's terminal first. If the client runs none, or the console cannot supply a
// command for one, the user is told why and how to type in the debug console instead; the launch
// goes on either way.
void DebugAdapter::open_typing_terminal(const std::string& program) {
  const std::filesystem::path path(program);
  const std::string name = path.filename().string();
  std::string why_not = "the client opens no terminal";
  if (client_runs_terminals_) {
    auto command = console_.typing_terminal("Type the input of " + name + " here; Ctrl-D ends it.");
    // The console gives either the arguments of the command to run or, as a string, the reason
    // there is none.
    if (auto* args = std::get_if<std::vector<std::string>>(&command)) {
      client_.request("runInTerminal", {{"kind", "integrated"},
                                        {"title", "input of " + name},
                                        {"cwd", path.parent_path().string()},
                                        {"args", *args}});
      return;
    }
    why_not = std::get<std::string>(command);
  }
  tell_console("The program's input is typed in the debug console after " +
               std::string(typed_line_marker) + ": " + why_not + ".");
}

void DebugAdapter::tell_console(const std::string& line) {
  client_.event("output", {{"category", "console"}, {"output", line + "\n"}});
}

json DebugAdapter::source() const {
  return {{"name", std::filesystem::path(program_).filename().string()}, {"path", program_}};
}

// Adds to a place the condition, hit count and log message asked for with it. What cannot be used
// is noted in `refusal` and not thrown, so one bad breakpoint does not cost the client the others
// in its list.
DebugAdapter::BreakpointPlace DebugAdapter::asked_of(BreakpointPlace place,
                                                     const json& breakpoint) {
  const json& condition = member(breakpoint, "condition");
  if (condition.is_string() && !condition.get_ref<const std::string&>().empty()) {
    place.condition = condition.get<std::string>();
    // Only the syntax can be judged before the run. A condition that fails when it is evaluated
    // comes back later as the stop's condition_error.
    if (auto complaint = expression_syntax(place.condition)) place.refusal = complaint->text();
  }
  // A hit count is the hit to stop at, and every later one.
  const json& hits = member(breakpoint, "hitCondition");
  if (hits.is_string() && !hits.get_ref<const std::string&>().empty()) {
    std::uint64_t count = 0;
    const std::string& text = hits.get_ref<const std::string&>();
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be the number: "3x" stops before its end, "-1" and "" do not parse, and
    // a count beyond 64 bits is out of range. 0 is refused because the subtraction below would
    // wrap.
    if (error != std::errc() || end != text.data() + text.size() || count == 0) {
      place.refusal = "a hit count is a whole number from 1, the hit to stop at, not " + text;
    } else {
      // "5" means four hits passed over and a stop at the fifth.
      place.ignore_count = count - 1;
    }
  }
  const json& log_message = member(breakpoint, "logMessage");
  if (log_message.is_string()) place.log_message = log_message.get<std::string>();
  return place;
}

// The client sends its complete list each time, so the old breakpoints go and `numbers` is filled
// anew. The result has one entry for each place, in the same order, because the client matches
// answers to its breakpoints by position. Line and function breakpoints keep separate lists, so
// that replacing one kind leaves the other alone.
json DebugAdapter::replace_breakpoints(std::vector<int>& numbers,
                                       const std::vector<BreakpointPlace>& places) {
  DebugSession& run = session();
  for (int number : numbers) run.delete_breakpoint(number);
  numbers.clear();
  json list = json::array();
  for (const BreakpointPlace& place : places) {
    // noDebug comes first in the message: even a place with a fault of its own is then answered
    // with the reason that holds for all.
    if (!place.refusal.empty() || no_debug_) {
      list.push_back(
          {{"verified", false}, {"message", no_debug_ ? without_debugging : place.refusal}});
      continue;
    }
    std::variant<Breakpoint, Complaint> added = run.add_breakpoint(place.where, false);
    if (const Complaint* complaint = std::get_if<Complaint>(&added)) {
      list.push_back({{"verified", false}, {"message", complaint->text()}});
      continue;
    }
    const Breakpoint& breakpoint = std::get<Breakpoint>(added);
    // Only breakpoints that were really set are remembered; a number of a refused one would have
    // nothing to delete next time.
    numbers.push_back(breakpoint.number);
    if (!place.condition.empty()) run.set_condition(breakpoint.number, place.condition);
    if (place.ignore_count != 0) run.set_ignore_count(breakpoint.number, place.ignore_count);
    if (!place.log_message.empty()) run.set_log_message(breakpoint.number, place.log_message);
    // The line is read back from the statement the breakpoint was put on, not from the request, so
    // the client can move its mark to where the run will stop.
    const Function& function = run.interpreter().functions[breakpoint.place.function];
    list.push_back({{"id", breakpoint.number},
                    {"verified", true},
                    {"source", source()},
                    {"line", client_line(function.statements[breakpoint.place.statement].line)}});
  }
  return list;
}

void DebugAdapter::set_breakpoints(const Request& request, const Arguments& arguments) {
  std::vector<json> lines;
  const json& breakpoints = member(arguments, "breakpoints");
  if (breakpoints.is_array()) {
    // An entry without a line becomes null and keeps its position; it is answered as an invalid
    // line further down.
    for (const json& breakpoint : breakpoints) lines.push_back(member(breakpoint, "line"));
  } else if (const json& old_lines = member(arguments, "lines"); old_lines.is_array()) {
    lines.assign(old_lines.begin(), old_lines.end());
  }
  const json& path = member(member(arguments, "source"), "path");
  // Clients send the breakpoints of other open files as well. Those get an unverified entry for
  // each line, and the breakpoints already set in the program stay.
  if (!session_ || !path.is_string() || !same_file(path.get<std::string>(), program_)) {
    json list = json::array();
    std::string why = session_ ? "not the program being debugged" : "no program is launched";
    for (std::size_t i = 0; i < lines.size(); ++i)
      list.push_back({{"verified", false}, {"message", why}});
    client_.respond(request, {{"breakpoints", std::move(list)}});
    return;
  }
  std::vector<BreakpointPlace> places;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const json& line = lines[i];
    const auto offset = static_cast<std::uint64_t>(line_offset_);
    const std::uint64_t number = line.is_number_unsigned() ? line.get<std::uint64_t>() : 0;
    if (!line.is_number_unsigned() || number > std::numeric_limits<std::uint64_t>::max() - offset ||
        number + offset == 0) {
      places.push_back({{}, Complaint{DebugMessage::BreakNoLine, {line.dump()}}.text()});
    } else {
      // The older "lines" form has no conditions to carry; the null makes asked_of find none.
      const json& asked = breakpoints.is_array() ? breakpoints[i] : json(nullptr);
      places.push_back(asked_of({std::to_string(number + offset), {}}, asked));
    }
  }
  client_.respond(request, {{"breakpoints", replace_breakpoints(line_breakpoints_, places)}});
}

void DebugAdapter::set_function_breakpoints(const Request& request, const Arguments& arguments) {
  std::vector<BreakpointPlace> names;
  const json& breakpoints = member(arguments, "breakpoints");
  // Refused before anything is replaced, so the function breakpoints set earlier stay.
  if (!breakpoints.is_array()) throw Refusal{"\"breakpoints\" must be given as a list"};
  for (const json& breakpoint : breakpoints) {
    const json& name = member(breakpoint, "name");
    if (name.is_string()) {
      names.push_back(asked_of({name.get<std::string>(), {}}, breakpoint));
    } else {
      names.push_back({{}, Complaint{DebugMessage::BreakNoFunction, {name.dump()}}.text()});
    }
  }
  client_.respond(request, {{"breakpoints", replace_breakpoints(function_breakpoints_, names)}});
}

// A fault always stops the run: there are no filters to choose, and some clients send the
// request all the same.
void DebugAdapter::set_exception_breakpoints(const Request& request,
                                             const Arguments& /*arguments*/) {
  client_.respond(request, {{"breakpoints", json::array()}});
}

void DebugAdapter::configuration_done(const Request& request, const Arguments& /*arguments*/) {
  DebugSession& run = session();
  if (started_) throw Refusal{"the program runs already"};
  // From here on end_run waits for a halt, which a session never started would not deliver. The
  // response goes out before the start, so that no stop can reach the client ahead of it.
  started_ = true;
  client_.respond(request);
  run.start();
}

void DebugAdapter::threads(const Request& request, const Arguments& /*arguments*/) {
  // Needs no session: the answer is the same before the launch and after the end.
  client_.respond(request,
                  {{"threads", json::array({{{"id", program_thread}, {"name", "main"}}})}});
}

void DebugAdapter::resume(const Request& request, ResumeMode mode, json body) {
  let_go(request, std::move(body)).resume({mode});
}

// The common step before the run moves in either direction. It makes sure the run is stopped,
// drops what held only for this stop, and responds before the caller moves the run, so that the
// next "stopped" event cannot overtake the response.
DebugSession& DebugAdapter::let_go(const Request& request, json body) {
  DebugSession& run = stopped_session();
  references_.clear();
  stopped_ = false;
  {
    std::lock_guard lock(halt_mutex_);
    // Must be cleared before the run moves. Left true, it would let end_run pass its wait and take
    // the session down under a running program.
    halted_ = false;
  }
  client_.respond(request, std::move(body));
  return run;
}

void DebugAdapter::continue_run(const Request& request, const Arguments& /*arguments*/) {
  resume(request, ResumeMode::Continue, {{"allThreadsContinued", true}});
}

void DebugAdapter::next(const Request& request, const Arguments& /*arguments*/) {
  resume(request, ResumeMode::Next);
}

void DebugAdapter::step_in(const Request& request, const Arguments& /*arguments*/) {
  resume(request, ResumeMode::Step);
}

void DebugAdapter::step_out(const Request& request, const Arguments& /*arguments*/) {
  resume(request, ResumeMode::Finish);
}

void DebugAdapter::step_back(const Request& request, const Arguments& /*arguments*/) {
  // Going back counts as leaving the stop like going forward: variable references handed out
  // before it are refused afterwards.
  let_go(request).rewind(DebugSession::Rewind::Step);
}

void DebugAdapter::reverse_continue(const Request& request, const Arguments& /*arguments*/) {
  let_go(request).rewind(DebugSession::Rewind::Continue);
}

void DebugAdapter::restart(const Request& request, const Arguments& /*arguments*/) {
  // The session is kept and restarted, not built anew, so the breakpoint numbers held here are
  // left as they are.
  let_go(request).restart();
}

void DebugAdapter::pause(const Request& request, const Arguments& /*arguments*/) {
  DebugSession& run = session();
  // Refused while noDebug holds, as the user asked for a plain run; end_run pauses the session
  // directly and does not pass through here.
  if (no_debug_) throw Refusal{without_debugging};
  client_.respond(request);
  // Stopped already, the pause has nothing to do; not started, it stops at the start.
  if (!stopped_) run.pause();
}

void DebugAdapter::stack_trace(const Request& request, const Arguments& arguments) {
  const RunInspector& run = stopped_session().inspector();
  const std::size_t total = run.frame_count();
  // Clamping the start to the total keeps total - start from going below zero; a start past the
  // end gives an empty page.
  const std::size_t start = std::min(size_argument(arguments, "startFrame"), total);
  std::size_t levels = size_argument(arguments, "levels");
  // Absent or 0 levels ask for all frames and get one page: with 25000 frames and a start of
  // 20000, the smaller of 10000 and 5000, so 5000.
  levels = std::min(levels == 0 ? largest_stack_page : levels, total - start);
  json frames = json::array();
  for (std::size_t level = start; level < start + levels; ++level) {
    RunInspector::Frame frame = run.frame(level);
    // A frame that has no current statement is placed at the line of its function.
    std::size_t line = frame.statement != nullptr ? frame.statement->line : frame.function->line;
    // Ids are levels plus 1, so 0 is never a frame; frame_level takes the 1 off again.
    frames.push_back({{"id", level + 1},
                      {"name", shown(frame.function->name)},
                      {"source", source()},
                      {"line", client_line(line)},
                      {"column", 1 - line_offset_}});
  }
  client_.respond(request, {{"stackFrames", std::move(frames)}, {"totalFrames", total}});
}

// Turns a frameId back into a level, where 0 is the innermost frame. `absent` is what the caller
// wants for a request without one; an id outside this stop's frames is refused.
std::size_t DebugAdapter::frame_level(const RunInspector& run, const json& frame,
                                      std::size_t absent) const {
  if (frame.is_null()) return absent;
  if (!frame.is_number_unsigned() || frame.get<std::uint64_t>() < 1 ||
      frame.get<std::uint64_t>() > run.frame_count()) {
    throw Refusal{"no frame " + frame.dump() + " in this stop"};
  }
  return frame.get<std::size_t>() - 1;
}

void DebugAdapter::scopes(const Request& request, const Arguments& arguments) {
  const RunInspector& run = stopped_session().inspector();
  // frame_count() is one past the last level, so it can stand for "no frameId given" without being
  // mistaken for a frame.
  const std::size_t level = frame_level(run, member(arguments, "frameId"), run.frame_count());
  if (level == run.frame_count()) throw Refusal{"scopes needs a frameId"};
  client_.respond(request, {{"scopes", frame_scopes(run, level, references_)}});
}

// A name of the frame, as a hover over it asks, or an expression, as a watch or the
// console asks: a vector opens, anything else has its value. In the console, a line after
// the marker is the program's input instead.
void DebugAdapter::evaluate(const Request& request, const Arguments& arguments) {
  const std::string expression = text_argument(arguments, "expression");
  // The program may be running, waiting for the line.
  if (member(arguments, "context") == "repl" && expression.starts_with(typed_line_marker)) {
    // Asks for session() and not stopped_session(), because a program waiting for input is
    // running, not stopped.
    if (session().ended()) throw Refusal{"the program has ended"};
    // Only the marker is cut off: ">12" types "12", while "> 12" keeps its space.
    if (auto problem = console_.type(std::string_view(expression).substr(typed_line_marker.size())))
      throw Refusal{*problem};
    client_.respond(request, {{"result", ""}, {"variablesReference", 0}});
    return;
  }
  const RunInspector& run = stopped_session().inspector();
  // A run that ends before main has a frame (a file without main) has no names at all.
  if (run.frame_count() == 0) {
    throw Refusal{Complaint{DebugMessage::NoVariable, {expression}}.text()};
  }
  const std::size_t level = frame_level(run, member(arguments, "frameId"), 0);
  // Names come first because a vector has no single value: as a name it can be opened, as an
  // expression it would not give a number.
  if (std::optional<json> found = evaluate_name(run, level, expression, references_)) {
    client_.respond(request, std::move(*found));
    return;
  }
  auto value = evaluate_expression(run, level, expression);
  if (const Complaint* complaint = std::get_if<Complaint>(&value)) throw Refusal{complaint->text()};
  client_.respond(request, {{"result", std::to_string(std::get<std::int64_t>(value))},
                            {"type", "scalar"},
                            {"variablesReference", 0}});
}

// A scalar, $k or an element shown by variables takes the value of an expression.
void DebugAdapter::set_variable(const Request& request, const Arguments& arguments) {
  DebugSession& run = stopped_session();
  const VariableReferences::Container* container = &container_of(arguments);
  // An element is shown as `[3]` under its vector.
  std::string target = text_argument(arguments, "name");
  // Under vector v the client sends back "[3]", and the session is given "v[3]".
  if (container->kind == VariableReferences::Kind::Elements) target = container->vector + target;
  auto value = run.set_variable(container->level, target, text_argument(arguments, "value"));
  if (const Complaint* complaint = std::get_if<Complaint>(&value)) throw Refusal{complaint->text()};
  // The answer holds the value the session reports, not the text typed, so an expression such as
  // 2+3 shows as 5.
  client_.respond(request, {{"value", std::to_string(std::get<std::int64_t>(value))}});
}

// A scalar, $k or an element shown by variables can be watched; its dataId is the depth
// of its frame (main's first being 1) and its name, which stay while that frame lives.
void DebugAdapter::data_breakpoint_info(const Request& request, const Arguments& arguments) {
  DebugSession& run = stopped_session();
  const VariableReferences::Container& container = container_of(arguments);
  std::string name = text_argument(arguments, "name");
  if (container.kind == VariableReferences::Kind::Elements) name = container.vector + name;
  // A null dataId tells the client that this cannot be watched, with the reason as description. It
  // is a normal answer, not a refusal, as the client asks just to find out.
  if (container.kind == VariableReferences::Kind::Vectors) {
    client_.respond(
        request, {{"dataId", nullptr},
                  {"description", Complaint{DebugMessage::SetWholeVector, {name, name}}.text()}});
    return;
  }
  // The id uses the depth and not the level: a call made later shifts the levels of the frames
  // below it, but their depth stays. x in main's frame is "1:x" throughout.
  const std::size_t depth = run.inspector().frame(container.level).depth;
  client_.respond(request, {{"dataId", std::to_string(depth) + ":" + name},
                            {"description", name},
                            {"accessTypes", json::array({"write"})},
                            {"canPersist", false}});
}

void DebugAdapter::set_data_breakpoints(const Request& request, const Arguments& arguments) {
  DebugSession& run = stopped_session();
  for (int number : data_breakpoints_) run.delete_breakpoint(number);
  data_breakpoints_.clear();
  const json& breakpoints = member(arguments, "breakpoints");
  if (!breakpoints.is_array()) throw Refusal{"\"breakpoints\" must be given as a list"};
  json list = json::array();
  const std::size_t frames = run.inspector().frame_count();
  for (const json& breakpoint : breakpoints) {
    const json& id = member(breakpoint, "dataId");
    // An id that is no string becomes an empty text, has no colon and is turned down below with
    // the id as it was sent.
    const std::string data = id.is_string() ? id.get<std::string>() : std::string();
    std::size_t colon = data.find(':');
    std::size_t depth = 0;
    auto [end, error] =
        std::from_chars(data.data(), data.data() + std::min(colon, data.size()), depth);
    // A missing colon is tested first, since the comparison with data() + colon makes sense only
    // where there is one. Depth 0 and depths beyond the present frames are refused, which keeps
    // frames - depth within the valid levels.
    if (colon == std::string::npos || error != std::errc() || end != data.data() + colon ||
        depth == 0 || depth > frames) {
      list.push_back({{"verified", false}, {"message", "no frame holds " + id.dump()}});
      continue;
    }
    // With 5 frames, "2:v[3]" watches v[3] at level 3: main, at depth 1, is the last level, 4.
    auto set = run.watch(frames - depth, data.substr(colon + 1));
    if (const Complaint* complaint = std::get_if<Complaint>(&set)) {
      list.push_back({{"verified", false}, {"message", complaint->text()}});
      continue;
    }
    const DebugSession::Watchpoint& watch = std::get<DebugSession::Watchpoint>(set);
    data_breakpoints_.push_back(watch.number);
    list.push_back({{"id", watch.number}, {"verified", true}, {"description", watch.name}});
  }
  client_.respond(request, {{"breakpoints", std::move(list)}});
}

// let_go and end_run empty references_, so a number from an earlier stop is looked up in vain
// until it is handed out again. The result refers into the table and must not be kept past the
// request.
const VariableReferences::Container& DebugAdapter::container_of(const Arguments& arguments) const {
  const json& reference = member(arguments, "variablesReference");
  const VariableReferences::Container* container =
      reference.is_number_integer() ? references_.find(reference.get<long long>()) : nullptr;
  if (container == nullptr) throw Refusal{"no variables " + reference.dump() + " in this stop"};
  return *container;
}

void DebugAdapter::variables(const Request& request, const Arguments& arguments) {
  const RunInspector& run = stopped_session().inspector();
  const VariableReferences::Container* container = &container_of(arguments);
  // Only a vector's elements are indexed, and they have nothing named.
  const json& filter = member(arguments, "filter");
  const bool elements = container->kind == VariableReferences::Kind::Elements;
  json list = json::array();
  // Asking for the indexed children of anything but a vector's elements, or for the named children
  // of those elements, gets an empty list and no refusal.
  if (!(filter == "indexed" && !elements) && !(filter == "named" && elements)) {
    list = container_variables(run, *container, size_argument(arguments, "start"),
                               size_argument(arguments, "count"), references_);
  }
  client_.respond(request, {{"variables", std::move(list)}});
}

void DebugAdapter::exception_info(const Request& request, const Arguments& /*arguments*/) {
  // stopped_session comes first, so wait is called only while the run stands at a stop and does
  // not hold up the request thread.
  StopEvent stop = stopped_session().wait();
  if (stop.reason != StopReason::Fault) throw Refusal{"the program is not stopped at a fault"};
  // The notes that --where writes after the report, which lead to the fix.
  DebugSession& run = stopped_session();
  RunReport report(program_, run.lines(), run.inspector());
  // The views refer to the strings in `stop`, which is a local of its own and lives to the end of
  // the request.
  std::vector<std::string_view> args(stop.fault_args.begin(), stop.fault_args.end());
  std::string description = stop.fault_text;
  // The description is the fault's text with each note on a line below it; "details" keeps the
  // text alone.
  for (const std::string& note : report.note_lines(stop.fault, args)) description += "\n" + note;
  client_.respond(request, {{"exceptionId", "fault"},
                            {"description", std::move(description)},
                            {"breakMode", "always"},
                            {"details", {{"message", stop.fault_text}}}});
}

void DebugAdapter::terminate(const Request& request, const Arguments& /*arguments*/) {
  // The stop that end_run forces is not told by tell_stop, so the "terminated" event is sent here,
  // after the response. With no session end_run does nothing and the client is answered all the
  // same.
  end_run();
  client_.respond(request);
  client_.event("terminated");
}

void DebugAdapter::disconnect(const Request& request, const Arguments& /*arguments*/) {
  end_run();
  disconnected_ = true;
  client_.respond(request);
}

DebugSession& DebugAdapter::session() {
  if (!session_) throw Refusal{"no program is launched"};
  return *session_;
}

// The gate for whatever reads or moves the program. An exit does not set stopped_, so after it the
// client is told that the program has ended, not that it is running.
DebugSession& DebugAdapter::stopped_session() {
  DebugSession& run = session();
  if (!stopped_)
    throw Refusal{run.ended() ? "the program has ended" : "the program is not stopped"};
  return run;
}

void DebugAdapter::tell_stop(const StopEvent& event) {
  // Without debugging, a report is output like any other (it is on its way already), and
  // the run goes on to its end and its exit status.
  if (no_debug_ && event.reason == StopReason::Fault && !ending_) {
    // Returns without setting halted_, as the run does not rest here. While ending_ is set this
    // branch is skipped: resuming then would leave end_run waiting.
    session_->resume({ResumeMode::Continue});
    return;
  }
  {
    std::lock_guard lock(halt_mutex_);
    // Comes before the return for ending_, because end_run waits for exactly this. It is set at an
    // exit too, so a run that finished by itself can be taken down without another stop.
    halted_ = true;
  }
  halted_changed_.notify_all();
  if (ending_) return;
  // What the program wrote before the stop has to reach the client before the event that reports
  // it.
  console_.flush();
  if (event.reason == StopReason::Exited) {
    client_.event("exited", {{"exitCode", event.exit_status}});
    client_.event("terminated");
    return;
  }
  json body = {{"reason", stop_reason(event.reason)},
               {"threadId", program_thread},
               {"allThreadsStopped", true}};
  // WatchScope also gives "data breakpoint" as its reason but sends no id along.
  if (event.reason == StopReason::Breakpoint || event.reason == StopReason::Watch)
    body["hitBreakpointIds"] = json::array({event.number});
  if (event.reason == StopReason::Fault) {
    body["description"] = "Stopped by a fault: " + event.fault_text;
    body["text"] = event.fault_text;
  }
  if (!event.condition_error.empty()) {
    tell_console(compose(DebugMessage::ConditionError,
                         {std::to_string(event.number), event.condition_error}));
  }
  // What going back met, as tacit-debug -i says it.
  if (event.history_start) tell_console(compose(DebugMessage::NoMoreHistory));
  for (const auto& [number, name] : event.watches_gone) {
    tell_console(compose(DebugMessage::WatchpointGoneBack, {std::to_string(number), name}));
  }
  // Said once in the adapter's life; told_output_kept_ is not reset when the run goes on.
  if (event.output_kept && !told_output_kept_) {
    tell_console(compose(DebugMessage::OutputStaysWritten));
    told_output_kept_ = true;
  }
  // Set before the event goes out: the client may ask for the stack at once, and the thread that
  // handles requests would refuse it if the flag were still false.
  stopped_ = true;
  client_.event("stopped", std::move(body));
}

// Takes the run down in order: silence the callbacks, free a waiting read, bring the program to a
// halt, then destroy the session. A second call, as from the destructor after a disconnect, finds
// no session and returns.
void DebugAdapter::end_run() {
  if (!session_) return;
  // Set before the pause, so that tell_stop takes the coming stop as a halt only, sends no events
  // and does not resume after a fault.
  ending_ = true;
  // A read waiting for a typed line would hold the pause off for good.
  console_.end_typing();
  if (started_) {
    session_->pause();
    std::unique_lock lock(halt_mutex_);
    // The condition is checked before waiting, so a run that already stands at a breakpoint or has
    // exited passes at once, and a wake-up without a halt goes back to waiting.
    halted_changed_.wait(lock, [&] { return halted_; });
  }
  session_.reset();
  // Later requests then fail in session() with "no program is launched" and find no references
  // from the old run.
  stopped_ = false;
  references_.clear();
}
