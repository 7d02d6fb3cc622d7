#!/usr/bin/env bash
# Runs one end-to-end case: a folder holding the program and what the run must produce.
#   program.tac       the program file (passed as the only argument unless `args` says otherwise)
#   input             standard input (optional; empty input when absent)
#   expected          standard output, byte for byte
#   status            exit status (optional; 0 when absent)
#   args              arguments, one per line, replacing the default (optional);
#                     PROGRAM stands for the path of program.tac, CASE for the case folder
#   expected_stderr   standard error, byte for byte (optional; not compared when absent)
# Usage: run_case.sh BINARY CASE-FOLDER
set -uo pipefail
binary=$1
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=("$case_dir/program.tac")
if [[ -f $case_dir/args ]]; then
  args=()
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line//PROGRAM/$case_dir/program.tac}
    args+=("${line//CASE/$case_dir}")
  done <"$case_dir/args"
fi
input=/dev/null
[[ -f $case_dir/input ]] && input=$case_dir/input
want_status=0
[[ -f $case_dir/status ]] && want_status=$(<"$case_dir/status")

"$binary" "${args[@]}" <"$input" >"$work/stdout" 2>"$work/stderr"
status=$?

ok=1
if [[ $status != "$want_status" ]]; then
  echo "exit status $status, expected $want_status"
  ok=0
fi
if ! cmp -s "$work/stdout" "$case_dir/expected"; then
  echo "standard output differs (expected, then actual):"
  diff <(od -c "$case_dir/expected") <(od -c "$work/stdout") | head -n 40
  ok=0
fi
if [[ -f $case_dir/expected_stderr ]] && ! cmp -s "$work/stderr" "$case_dir/expected_stderr"; then
  echo "standard error differs (expected, then actual):"
  diff "$case_dir/expected_stderr" "$work/stderr" | head -n 40
  ok=0
fi
[[ $ok == 1 ]]
