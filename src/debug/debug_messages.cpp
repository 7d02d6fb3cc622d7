/*
 * Holds the table behind the debugger's messages and finds the row of a given one. The list macro
 * of the header is expanded here into an array in the same order as the enumerators, so a
 * message's value is its index. The two help texts stand before the table because the list refers
 * to them by name. All of it is constant data, with nothing to set up before the first lookup and
 * nothing that changes during a run.
 */
#include "debug/debug_messages.hpp"

#include <cstddef>
#include <string_view>

namespace {

// The literals join into one string, which the Help row names. Like the texts in the rows, it ends
// without a line feed. Descriptions start after 19 columns, the same indent that
// kind_names_for_help() uses to wrap its words; an option too long for that column has its
// description start on the next line. Some facts here are repeated from elsewhere and must change
// together with them: the quoted limit messages and exit status 124 stand in the rows
// StepLimitReached and DepthLimitReached, and parse_debug_options() is what makes
// --compile-threshold imply --engine=auto.
constexpr std::string_view debug_help =
    "usage: tacit-debug [OPTIONS] PROGRAM-FILE\n"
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
    "                   line's execution count, as gcov writes them: COUNT:LINE:SOURCE,\n"
    "                   and after a conditional jump where it went: \"branch  0 taken N\"\n"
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
    "                   compile a function after N calls or jumps back (1000);\n"
    "                   implies --engine=auto, and no other engine may be named\n"
    "  -h, --help       write this help and exit\n"
    "  --version        write the version, and the compiling tier's module or why\n"
    "                   there is none, and exit\n"
    "  --               end of options: every later argument is an operand";

// The DebuggerHelp row names this text, and the reply to an unknown command points the user to it.
// That row goes to standard error, so reading the help in a session does not mix with what the
// program writes to standard output. Round brackets hold short forms, square ones arguments that
// may be left out. Curly brackets are best kept out of the text, since a pair of them marks the
// place of an argument in a message. Descriptions start after 35 columns.
constexpr std::string_view debugger_help =
    "Commands (short forms in brackets; an empty line repeats the last command):\n"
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
    "  quit (q)                         end the session and the run";

// Each entry of the list becomes one row, in list order, and the array takes its size from the
// list, so a new message needs no count changed here. An entry put in the middle moves the later
// rows and the later enumerators by the same step, which keeps them matched. Rows must therefore
// come from the list alone: one added by hand before or between them would give the later messages
// their neighbour's text and status.
constexpr MessageRow rows[] = {TACIT_DEBUG_MESSAGES(TACIT_MESSAGE_ROW)};

}  // namespace

// Finds a message's row by using its value as the index, without a search. The reference is to
// static storage, so it stays valid for the whole run and the caller has nothing to free.
const MessageRow& message_row(DebugMessage message) {
  // A scoped enumeration does not convert to an index by itself, hence the cast. Usage, Help and
  // Version open the list with values 0, 1 and 2, so Version gives rows[2], the text that starts
  // with "tacit-debug {}". The index is not checked: the argument must be one of the enumerators,
  // not a number cast to the type.
  return rows[static_cast<std::size_t>(message)];
}
