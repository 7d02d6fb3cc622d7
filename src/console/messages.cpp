#include "console/messages.hpp"

#include <array>
#include <cstdlib>

#include "console/output.hpp"

namespace {

enum class Channel : std::uint8_t { Output, Error };

struct Entry {
  std::string_view text;
  Channel channel;
  int exit_status;  // 0: a warning, the run goes on
};

// Sized by its rows, so that the assertion below catches a row left out.
constexpr auto catalogue = std::to_array<Entry>({
    {"Unrecognized mnemonic: {}", Channel::Output, 0},
    {"Unsupported statement type.", Channel::Output, 0},
    {"Resolution of argument {} failed.", Channel::Output, 1},
    {"Use of undeclared variable {}", Channel::Output, 1},
    {"Label {} not found.", Channel::Output, 1},
    {"Attempt to call an undefined function {}", Channel::Output, 1},
    {"Index {} out of range for vector {}", Channel::Output, 1},
    {"Invalid size {} for vector {}", Channel::Output, 1},
    {"Division by zero.", Channel::Output, 1},
    {"Division overflow.", Channel::Output, 1},
    {"Out of memory", Channel::Output, 1},
    {"Call stack overflow.", Channel::Output, 1},
    {"Cannot open program file {}: {}", Channel::Output, 1},
    {"usage: tacit PROGRAM-FILE", Channel::Error, 2},
    {"usage: tacit-debug [OPTIONS] PROGRAM-FILE", Channel::Error, 2},
    {"usage: tacit-debug [OPTIONS] PROGRAM-FILE\n"
     "Runs PROGRAM-FILE as tacit does, with help to find the faults in it.\n"
     "Without options the run is exactly that of tacit, but for warnings on standard\n"
     "error of reads that find no number. Options may also follow PROGRAM-FILE.\n"
     "\n"
     "Options:\n"
     "  --trace[=FUNC,...]\n"
     "                   write each statement to standard error as FUNCTION:LINE: TEXT,\n"
     "                   indented by call depth, with what it stored (=> x = 42,\n"
     "                   => v[7] = 3) or which way it jumped; =FUNC,... traces only\n"
     "                   the statements of those functions\n"
     "  --trace-last N   keep the last N statements traced, and write them to standard\n"
     "                   error when a report, a limit or Ctrl-C ends the run, before\n"
     "                   the backtrace of --where\n"
     "  --stats          after the run, write to standard error the statements executed\n"
     "                   (in total, by type, by function), the calls made, the deepest\n"
     "                   call nesting and the run time\n"
     "  --profile FILE   write the statements executed per call path to FILE (\"-\":\n"
     "                   standard error), one line \"main;f;g COUNT\" each, as\n"
     "                   flame-graph tools read them; to a FILE ending in .svg, as a\n"
     "                   flame graph, an image of its own\n"
     "  --annotate FILE  write the program to FILE (\"-\": standard error) with each\n"
     "                   line's execution count, as gcov writes them: COUNT:LINE:SOURCE\n"
     "  --max-steps N    end the run after N statements with \"Step limit reached.\"\n"
     "                   and exit status 124\n"
     "  --max-depth N    end the run when a call would make more than N frames (main's\n"
     "                   included) with \"Call depth limit N reached.\" and exit\n"
     "                   status 124\n"
     "  --where          when a report, a limit or Ctrl-C ends the run, write to\n"
     "                   standard error every frame as FILE:LINE: in FUNC: STATEMENT,\n"
     "                   with the arguments of its call, the top frame's variables and\n"
     "                   notes that lead to the fault\n"
     "  --break WHERE    at FUNC, FUNC:LINE or LINE, write the frame and its variables\n"
     "                   to standard error and go on; may be given more than once\n"
     "  -i, --interactive\n"
     "                   stop before the first statement and take debugger commands\n"
     "                   (break, step, next, finish, print, bt, ...; help lists them)\n"
     "                   from the terminal, never from the program's input\n"
     "  -x FILE          take debugger commands from FILE, then, with -i, from the\n"
     "                   terminal\n"
     "  --check          do not run: write to standard error each fault a run could\n"
     "                   meet, as FILE:LINE:COLUMN: error|warning: TEXT [-WNAME];\n"
     "                   exit status 1 with an error, else 0\n"
     "  -Wno-NAME        with --check, leave out the diagnostics of kind NAME\n"
     "  --werror         with --check, take every warning as an error\n"
     "  --listing        do not run: write to standard output the code that runs for\n"
     "                   each function, an instruction a line: its index, its line,\n"
     "                   its opcode and its operands by what they are\n"
     "  --listing=ir     do not run: write to standard output each function's LLVM IR\n"
     "                   as the compiling tier lowers it and after its passes\n"
     "  --engine ENGINE  interpret: the interpreter alone; compile: every function\n"
     "                   compiled before it first runs; auto: hot functions compiled\n"
     "                   while the run goes on, as tacit does (default: interpret)\n"
     "  --compile-threshold N\n"
     "                   under auto, compile a function after N calls or jumps\n"
     "                   back (1000)\n"
     "  -h, --help       write this help and exit\n"
     "  --version        write the version and exit\n"
     "  --               end of options: every later argument is an operand",
     Channel::Output, 0},
    {"tacit-debug {}", Channel::Output, 0},
    {"tacit-debug: unknown option {} (see tacit-debug --help)", Channel::Error, 2},
    {"tacit-debug: option {} needs a value (see tacit-debug --help)", Channel::Error, 2},
    {"tacit-debug: {} needs a whole number of statements, not {}", Channel::Error, 2},
    {"tacit-debug: --trace names {}, which the program does not define", Channel::Error, 2},
    {"tacit-debug: cannot write profile file {}: {}", Channel::Error, 1},
    {"tacit-debug: cannot write annotation file {}: {}", Channel::Error, 1},
    {"Statements executed per call path: {}, {} in all", Channel::Error, 0},
    {"{}: {}% of the statements ({}), {} in {} itself", Channel::Error, 0},
    {"Step limit reached.", Channel::Output, 124},
    {"tacit-debug: the compiling tier is not available: {}", Channel::Error, 1},
    {"tacit-debug: {} needs a whole number of calls, not {}", Channel::Error, 2},
    {"tacit-debug: --engine is interpret, compile or auto, not {}", Channel::Error, 2},
    {"tacit-debug: --listing=ir is the only other listing, not --listing={}", Channel::Error, 2},
    {"{}:{}: {}", Channel::Error, 0},
    {"[{}] ", Channel::Error, 0},
    {"  => {} = {}", Channel::Error, 0},
    {"  => {}[{}] = {}", Channel::Error, 0},
    {"  => {}: length {}", Channel::Error, 0},
    {"  => jump taken", Channel::Error, 0},
    {"  => no jump", Channel::Error, 0},
    {"  => {} = {} in {}", Channel::Error, 0},
    {"  => {}, discarded", Channel::Error, 0},
    {"the last {} statements run, oldest first:", Channel::Error, 0},
    {"{}", Channel::Output, 0},
    {"; {}: as lowered", Channel::Output, 0},
    {"; {}: after {}", Channel::Output, 0},
    {"; not compiled: {}", Channel::Output, 0},
    {"{}: warning: read at the end of input: {} keeps its value", Channel::Error, 0},
    {"{}: warning: read of '{}', which is no number: {} = 0, and every later read keeps its "
     "target's value",
     Channel::Error, 0},
    {"{}: warning: read of a number beyond 64 bits: {} takes the nearest limit, and every "
     "later read keeps its target's value",
     Channel::Error, 0},
    {"{}: warning: read after a read that found no number: {} keeps its value", Channel::Error, 0},
    {"reads that found no number: {}", Channel::Error, 0},
    {"{} at the end of input", Channel::Error, 0},
    {"{} of a token that is no number", Channel::Error, 0},
    {"{} beyond 64 bits", Channel::Error, 0},
    {"{} after such a read", Channel::Error, 0},
    {"statements executed: {}", Channel::Error, 0},
    {"by statement type:", Channel::Error, 0},
    {"by function:", Channel::Error, 0},
    {"  {} {}", Channel::Error, 0},
    {"(unrecognized)", Channel::Error, 0},
    {"calls made: {}", Channel::Error, 0},
    {"deepest call nesting: {}", Channel::Error, 0},
    {"run time: {} s", Channel::Error, 0},
    {"compiled {} ({} instructions, {}) in {} s", Channel::Error, 0},
    {"not compiled: {}: {}", Channel::Error, 0},
    {"{}", Channel::Error, 0},
    {"tacit-debug: cannot read program file {}: {}", Channel::Error, 2},
    {"tacit-debug: unknown warning {} (see tacit-debug --help)", Channel::Error, 2},
    {"did you mean '{}'?", Channel::Error, 0},
    {"unknown mnemonic '{}'", Channel::Error, 0},
    {"a body ends only at a line that is exactly 'endfunc' or empty", Channel::Error, 0},
    {"a line of blanks does not end the body: it is a statement without a mnemonic", Channel::Error,
     0},
    {"wrong number of operands for '{}': {} given, {} expected", Channel::Error, 0},
    {"wrong number of operands for '{}': {} given, {} or {} expected", Channel::Error, 0},
    {"operand {} of '{}' is empty, where a value is needed", Channel::Error, 0},
    {"immediate {} is above 9223372036854775807, the largest value", Channel::Error, 0},
    {"division by the immediate {}, which is zero", Channel::Error, 0},
    {"invalid size '{}' for vector {}: a size is a decimal number, not negative", Channel::Error,
     0},
    {"size '{}' of vector {} is read as {}: only its leading digits count", Channel::Error, 0},
    {"jump to label '{}', which function {} lacks", Channel::Error, 0},
    {"call of undefined function '{}'", Channel::Error, 0},
    {"index {} is out of range for vector {} of {} elements", Channel::Error, 0},
    {"vector {} is declared here with {} elements", Channel::Error, 0},
    {"the file defines no function main, where a run starts", Channel::Error, 0},
    {"'{}' is neither a number nor a scalar of function {} on any path to here", Channel::Error, 0},
    {"scalar '{}' is declared on no path to here in function {}", Channel::Error, 0},
    {"vector '{}' is declared on no path to here in function {}", Channel::Error, 0},
    {"result name '{}' is declared on no path to here: the value that {} returns has nowhere to go",
     Channel::Error, 0},
    {"'{}' may be undeclared here: a path from the start of function {} does not declare it",
     Channel::Error, 0},
    {"scalar '{}' may be undeclared here: a path from the start of function {} does not declare it",
     Channel::Error, 0},
    {"vector '{}' may be undeclared here: a path from the start of function {} does not declare it",
     Channel::Error, 0},
    {"result name '{}' may be undeclared here, where {} may return a value into it", Channel::Error,
     0},
    {"'{}' is declared here", Channel::Error, 0},
    {"there are no negative immediates: compute one, as in '- x, 0, 1'", Channel::Error, 0},
    {"'{}' is a vector, but a value must be a number or a scalar", Channel::Error, 0},
    {"vector '{}' passed by param: an argument is a value, so the call fails to resolve it",
     Channel::Error, 0},
    {"'{}' is declared as a vector here", Channel::Error, 0},
    {"{} is never bound: a run starts main without arguments, and no call passes any",
     Channel::Error, 0},
    {"{} is bound by no call of {}: none passes more than {}", Channel::Error, 0},
    {"{} may be unbound: a call of {} passes too few arguments", Channel::Error, 0},
    {"called here with {}", Channel::Error, 0},
    {"a run starts main without arguments", Channel::Error, 0},
    {"{} passed to {}, which reads {}", Channel::Error, 0},
    {"{} passed to {}, which reads no more than {}", Channel::Error, 0},
    {"{} is read here", Channel::Error, 0},
    {"{} returns no value, so '{}' is never set", Channel::Error, 0},
    {"{} can end without a value, and '{}' then keeps what it held", Channel::Error, 0},
    {"{} ends without a value here", Channel::Error, 0},
    {"a second function named {}; calls run the first", Channel::Error, 0},
    {"the first function named {} is here", Channel::Error, 0},
    {"words outside any function block: {}", Channel::Error, 0},
    {"lines end in a carriage return ({} of them), which the reader keeps as part of the line",
     Channel::Error, 0},
    {"this empty line ends function {}; the lines after it are read as stray words", Channel::Error,
     0},
    {"function {} has no end line (endfunc or an empty line), so it is left out", Channel::Error,
     0},
    {"tacit-debug: {} needs a whole number of frames, not {}", Channel::Error, 2},
    {"tacit-debug: --break {}: {}", Channel::Error, 2},
    {"Call depth limit {} reached.", Channel::Output, 124},
    {"Interrupted.", Channel::Error, 130},
    {"tacit-debug: the commands of -i come from the terminal, and there is none: {}",
     Channel::Error, 2},
    {"tacit-debug: cannot read command file {}: {}", Channel::Error, 2},
    {"{}", Channel::Error, 0},
    {"{}:{}: in {}: {}", Channel::Error, 0},
    {"#{}  {}:{}: in {}: {}", Channel::Error, 0},
    {"    arguments: {} passed", Channel::Error, 0},
    {"    arguments: {} passed: {}", Channel::Error, 0},
    {"    scalars: {}", Channel::Error, 0},
    {"    vectors: {}", Channel::Error, 0},
    {"{}, and {} more", Channel::Error, 0},
    {"    ... {} frames left out ...", Channel::Error, 0},
    {"{}:{}: note: an operand is empty where the statement needs a value", Channel::Error, 0},
    {"{}:{}: note: {} is above the largest value, 9223372036854775807", Channel::Error, 0},
    {"{}:{}: note: {} is a vector, declared here; a value must be a number or a scalar",
     Channel::Error, 0},
    {"{}:{}: note: vector {} has {} elements, so an index runs from 0 to {}; declared here",
     Channel::Error, 0},
    {"{}:{}: note: vector {} has no elements; declared here", Channel::Error, 0},
    {"{}:{}: note: {} is not among the arguments of this call, which passes {} ({})",
     Channel::Error, 0},
    {"{}:{}: note: {} is not among the arguments of this call, which passes none", Channel::Error,
     0},
    {"{}:{}: note: {} is no argument here: main's first frame is made by no call", Channel::Error,
     0},
    {"{}:{}: note: {} is declared here, which this frame had not run", Channel::Error, 0},
    {"{}:{}: note: no statement of function {} declares {}", Channel::Error, 0},
    {"{}:{}: note: {} is a vector, declared here; this statement needs a scalar", Channel::Error,
     0},
    {"{}:{}: note: {} is a scalar, declared here; this statement needs a vector", Channel::Error,
     0},
    {"{}:{}: note: {} is declared here, in function {}: a function sees only the names of its "
     "own frame",
     Channel::Error, 0},
    {"No statement runs at or after line {}.", Channel::Error, 0},
    {"No function {} in the program.", Channel::Error, 0},
    {"No function {} in the program; did you mean {}?", Channel::Error, 0},
    {"Function {} has no statement at or after line {}.", Channel::Error, 0},
    {"Function {} has no statement to stop at.", Channel::Error, 0},
    {"Breakpoint {}, {}:{}: in {}: {}", Channel::Error, 0},
    {"Temporary breakpoint {}, {}:{}: in {}: {}", Channel::Error, 0},
    {"Breakpoint {} at {}:{}: in {}: {}", Channel::Error, 0},
    {"Temporary breakpoint {} at {}:{}: in {}: {}", Channel::Error, 0},
    {"Watchpoint {}: {}", Channel::Error, 0},
    {"Watchpoint {}: {} changed", Channel::Error, 0},
    {"Old value = {}", Channel::Error, 0},
    {"New value = {}", Channel::Error, 0},
    {"Watchpoint {} deleted: the frame of {} has returned.", Channel::Error, 0},
    {"<undeclared>", Channel::Error, 0},
    {"Program interrupted.", Channel::Error, 0},
    {"Program stopped: {}", Channel::Error, 0},
    {"[The program ended with exit status {}.]", Channel::Error, 0},
    {"(tacit) {}", Channel::Error, 0},
    {"quit", Channel::Error, 0},
    {"Undefined command: \"{}\".  Try \"help\".", Channel::Error, 0},
    {"Undefined command: \"{}\"; did you mean \"{}\"?", Channel::Error, 0},
    {"\"{}\" takes no argument.", Channel::Error, 0},
    {"Argument required: {}", Channel::Error, 0},
    {"The program is not being run.", Channel::Error, 0},
    {"The program has already started, and its input cannot be read again; \"continue\" "
     "goes on.",
     Channel::Error, 0},
    {"\"finish\" not meaningful in the outermost frame.", Channel::Error, 0},
    {"No breakpoint number {}.", Channel::Error, 0},
    {"Not a breakpoint number: {}", Channel::Error, 0},
    {"No breakpoints or watchpoints.", Channel::Error, 0},
    {"Num  Type        Disp  Hits  Where", Channel::Error, 0},
    {"{}breakpoint  keep  {}{}:{}: in {}", Channel::Error, 0},
    {"{}breakpoint  del   {}{}:{}: in {}", Channel::Error, 0},
    {"{}watchpoint  keep  {}{} (frame of {})", Channel::Error, 0},
    {"Undefined info command: \"{}\".  Try \"info breakpoints\", \"info locals\" or "
     "\"info args\".",
     Channel::Error, 0},
    {"{} = {}", Channel::Error, 0},
    {"{}[{}] = {}", Channel::Error, 0},
    {"{} = {{}}", Channel::Error, 0},
    {"{} = {{}, ...} (the first {} of {} elements)", Channel::Error, 0},
    {"No scalar or vector {} in the current frame.", Channel::Error, 0},
    {"No scalar or vector {} in the current frame; did you mean {}?", Channel::Error, 0},
    {"{} is not declared in this frame yet.", Channel::Error, 0},
    {"Index {} is out of range for vector {} of {} elements.", Channel::Error, 0},
    {"Not an index: {} (a number or a declared scalar)", Channel::Error, 0},
    {"Not a scalar of the current frame: {}", Channel::Error, 0},
    {"No locals.", Channel::Error, 0},
    {"No arguments.", Channel::Error, 0},
    {"{} = vector of {} elements", Channel::Error, 0},
    {"{}: {}", Channel::Error, 0},
    {"Not a frame number: {}", Channel::Error, 0},
    {"No frame at level {}.", Channel::Error, 0},
    {"Bottom (innermost) frame selected; you cannot go down.", Channel::Error, 0},
    {"Initial frame selected; you cannot go up.", Channel::Error, 0},
    {"Commands (short forms in brackets; an empty line repeats the last command):\n"
     "  break WHERE (b), tbreak WHERE    stop at FUNC, FUNC:LINE or LINE (tbreak: once)\n"
     "  delete [N...] (d)                delete breakpoints and watchpoints, all without N\n"
     "  info breakpoints (i b)           list them\n"
     "  watch X                          stop when scalar X of the current frame changes\n"
     "  run (r), continue (c)            start, go on\n"
     "  step (s), next (n), finish       one statement, over a call, out of the frame\n"
     "  backtrace (bt)                   the frames, top first\n"
     "  frame [N] (f), up [N], down [N]  select a frame\n"
     "  print X (p)                      a scalar, $k, a vector V or an element V[I]\n"
     "  display [X]                      print X at every stop; without X, all of them now\n"
     "  info locals, info args           the selected frame's variables\n"
     "  quit (q)                         end the session and the run",
     Channel::Error, 0},
    // Told to the client of the debug adapter, not written.
    {"Cannot open input file {}: {}", Channel::Error, 0},
});
static_assert(catalogue.size() == static_cast<std::size_t>(Message::CannotOpenInputFile) + 1);

FatalReportHook fatal_report_hook = nullptr;
bool warnings_muted = false;

const Entry& entry(Message message) { return catalogue[static_cast<std::size_t>(message)]; }

void write(Message message, std::initializer_list<std::string_view> args) {
  std::string line = compose(message, args);
  line += '\n';
  if (entry(message).channel == Channel::Output) {
    standard_output().write_text(line);
  } else {
    write_to_standard_error(line);
  }
}

}  // namespace

std::string compose(Message message, std::initializer_list<std::string_view> args) {
  std::string result;
  append_composed(result, message, args);
  return result;
}

std::string compose(Message message, std::span<const std::string_view> args) {
  std::string result;
  append_composed(result, message, args);
  return result;
}

void append_composed(std::string& text, Message message,
                     std::initializer_list<std::string_view> args) {
  append_composed(text, message, std::span<const std::string_view>(args.begin(), args.size()));
}

void append_composed(std::string& text, Message message, std::span<const std::string_view> args) {
  std::string_view rest = entry(message).text;
  for (std::string_view arg : args) {
    std::size_t at = rest.find("{}");
    if (at == std::string_view::npos) break;
    text.append(rest.substr(0, at)).append(arg);
    rest.remove_prefix(at + 2);
  }
  text.append(rest);
}

void warn(Message message, std::initializer_list<std::string_view> args) {
  if (!warnings_muted) write(message, args);
}

bool mute_warnings(bool muted) {
  bool before = warnings_muted;
  warnings_muted = muted;
  return before;
}

void set_fatal_report_hook(FatalReportHook hook) { fatal_report_hook = hook; }

void fail(Message message, std::initializer_list<std::string_view> args) {
  write(message, args);
  if (fatal_report_hook != nullptr) fatal_report_hook({message, args, entry(message).exit_status});
  // At once and without teardown: a deep call stack would otherwise take long to free.
  std::_Exit(entry(message).exit_status);
}
