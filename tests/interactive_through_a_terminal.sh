#!/usr/bin/env bash
# tacit-debug -i through a real terminal (tmux): the prompt, line editing and history, an
# empty line repeating the last command, the program reading its own input from the same
# terminal, reading it again when the session starts over and taking it from the history
# when it goes back and on again, Ctrl-C
# stopping a running program at its current statement, Tab completing, and Ctrl-D ending
# the session.
# Usage: interactive_through_a_terminal.sh BINARY; exit status 77 without tmux.
set -uo pipefail
binary=$(realpath "$1")
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 77; }

work=$(mktemp -d)
socket="tacit-test-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT

cat >"$work/program.tac" <<'PROGRAM'
func main
. n
.< n
: top
+ n, n, 1
:= top
endfunc
PROGRAM

screen() { tmux_ capture-pane -p -S - -t test; }
# Waits until the screen shows `text` as often as `count`, or fails after 10 s.
wait_for() {
  local text=$1 count=${2:-1}
  for _ in $(seq 200); do
    (($(screen | grep -cF -- "$text") >= count)) && return 0
    sleep 0.05
  done
  echo "the terminal never showed \"$text\" ($count times):"
  screen
  exit 1
}
type_line() { tmux_ send-keys -t test -l "$1"; tmux_ send-keys -t test Enter; }

cd "$work" || exit 1
tmux_ new-session -d -s test -x 100 -y 50 "'$binary' -i program.tac; echo \"exit status \$?\"; sleep 60"
wait_for "(tacit)"
type_line "break 5"
wait_for "Breakpoint 1 at program.tac:5: in main: + n, n, 1"
type_line "run"
# The program waits for its own input, on the same terminal.
type_line "41"
wait_for "Breakpoint 1, program.tac:5: in main: + n, n, 1"
type_line "print n"
wait_for "n = 41"
# An empty line repeats the last command; the arrow key brings it back from history.
type_line ""
wait_for "n = 41" 2
tmux_ send-keys -t test Up
tmux_ send-keys -t test Enter
wait_for "n = 41" 3
type_line "delete 1"
type_line "continue"
sleep 0.3
tmux_ send-keys -t test C-c
wait_for "Program interrupted."
type_line "info locals"
wait_for "(tacit) info locals"
# Ctrl-C at the prompt drops the half-typed line and prompts afresh.
tmux_ send-keys -t test -l "print n"
tmux_ send-keys -t test C-c
wait_for "Quit"
type_line "backtrace"
wait_for "(tacit) backtrace"
screen | grep -qF "print nbacktrace" && { echo "Ctrl-C kept the half-typed line:"; screen; exit 1; }
# Starting over reads again what was typed: nothing waits for the terminal.
type_line "break 5"
wait_for "Breakpoint 2 at program.tac:5"
type_line "run"
wait_for "Breakpoint 2, program.tac:5: in main: + n, n, 1"
type_line "print n"
wait_for "n = 41" 4
type_line "reverse-step"
wait_for "program.tac:4: in main: : top"
type_line "rs"
wait_for "program.tac:3: in main: .< n"
type_line "print n"
wait_for "n = 0"
# Going on again takes the read from the history: nothing waits for the terminal.
type_line "next"
wait_for "program.tac:4: in main: : top" 2
type_line "print n"
wait_for "n = 41" 5
type_line "rn"
wait_for "program.tac:3: in main: .< n" 2
type_line "reverse-finish"
wait_for "\"finish\" not meaningful in the outermost frame."
type_line "rc"
wait_for "No more reverse-execution history."
type_line "continue"
wait_for "Breakpoint 2, program.tac:5: in main: + n, n, 1" 2
# Tab completes a command, what an info names, a function and a name of the frame.
tab_line() { tmux_ send-keys -t test -l "$1"; tmux_ send-keys -t test Tab; tmux_ send-keys -t test -l "$2"; tmux_ send-keys -t test Enter; }
tab_line "ba" ""
wait_for "(tacit) backtrace"
tab_line "info lo" ""
wait_for "(tacit) info locals" 2
tab_line "tbreak ma" ""
wait_for "Temporary breakpoint 3 at program.tac:2: in main: . n"
tab_line "print " "+ 1"
wait_for "(tacit) print n + 1"
# Ctrl-D at the prompt ends the session as quit does, and the line it stood on (where
# libedit echoes ^D).
tmux_ send-keys -t test C-d
wait_for "exit status 0"
screen | grep -qxE "\(tacit\) (\^D)?quit" || { echo "Ctrl-D left the prompt's line open:"; screen; exit 1; }
