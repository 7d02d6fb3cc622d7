#!/usr/bin/env bash
# tacit-dap runs a program to its end on a stack of 64 KiB (ulimit -s 64): no buffer of its
# own lies on the stack. Writes the commands answered and the events sent, in order.
# Usage: on_a_small_stack.sh TACIT-DAP
set -euo pipefail
dap=$1
program=$(mktemp)
trap 'rm -f "$program"' EXIT
printf 'func main\n. x\n= x, 42\n.> x\nendfunc\n' >"$program"

coproc adapter { ulimit -s 64 && exec "$dap"; }
pid=$adapter_PID
send() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1" >&"${adapter[1]}"; }
# One message's body, or failure when none comes within the time given.
receive() {
  local header length
  IFS= read -r -t 30 header <&"${adapter[0]}" || return 1
  length=${header#Content-Length: }
  IFS= read -r -t 30 header <&"${adapter[0]}"
  IFS= read -r -t 30 -N "${length%$'\r'}" body <&"${adapter[0]}"
}

send '{"seq":1,"type":"request","command":"initialize","arguments":{}}'
send "{\"seq\":2,\"type\":\"request\",\"command\":\"launch\",\"arguments\":{\"program\":\"$program\"}}"
send '{"seq":3,"type":"request","command":"configurationDone","arguments":{}}'
seen=()
while receive; do
  seen+=("$(grep -oE '"(command|event)":"[a-zA-Z]+"|"output":"[^"]*"' <<<"$body" | tr '\n' ' ')")
  [[ $body == *'"event":"terminated"'* ]] && break
done
send '{"seq":4,"type":"request","command":"disconnect","arguments":{}}'
receive && seen+=("$(grep -oE '"command":"[a-zA-Z]+"' <<<"$body")")
wait "$pid" || true
printf '%s\n' "${seen[@]}" >"$program.seen"
expected='"command":"initialize" 
"command":"launch" 
"event":"initialized" 
"command":"configurationDone" 
"output":"42\n" "event":"output" 
"event":"exited" 
"event":"terminated" 
"command":"disconnect"'
if [[ $(<"$program.seen") != "$expected" ]]; then
  echo "what the adapter answered on a small stack (expected, then actual):"
  diff <(echo "$expected") "$program.seen" || true
  rm -f "$program.seen"
  exit 1
fi
rm -f "$program.seen"
