#!/usr/bin/env bash
# Runs one end-to-end case: a folder holding the program and what the run must produce.
#   program.tac       the program file (passed as the only argument unless `args` says otherwise)
#   input             standard input (optional; empty input when absent)
#   expected          standard output, byte for byte
#   status            exit status (optional; 0 when absent)
#   args              arguments, one per line, replacing the default (optional);
#                     PROGRAM stands for the path of program.tac, CASE for the case folder;
#                     the run starts in the case folder, so that a report which names the
#                     program as `program.tac` is the same wherever the tree stands
#   expected_stderr   standard error, byte for byte (optional; not compared when absent)
#   generate          a script that writes program.tac, input or expected into the folder
#                     it is given, for files too large to keep (optional); what it writes
#                     stands in for the file of that name
#   run               a script that starts the binary its own way, given the binary and
#                     the arguments (optional); its output, error and status stand for
#                     the binary's, but for status 77, which skips the case
#   memory_limit      the address space the run may use, in MiB (optional); a build that
#                     cannot run under such a limit at all (AddressSanitizer reserves
#                     terabytes up front) skips the case
# Usage: run_case.sh BINARY CASE-FOLDER; exit status 77 when the case is skipped.
set -uo pipefail
binary=$1
case_dir=$(realpath "$2")
[[ $binary == */* ]] && binary=$(realpath "$binary")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -f $case_dir/generate ]]; then
  mkdir "$work/generated"
  bash "$case_dir/generate" "$work/generated" || { echo "generate failed"; exit 1; }
fi
# The generated file of that name, or the case's own.
case_file() {
  if [[ -e $work/generated/$1 ]]; then echo "$work/generated/$1"; else echo "$case_dir/$1"; fi
}
program=$(case_file program.tac)

args=("$program")
if [[ -f $case_dir/args ]]; then
  args=()
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line//PROGRAM/$program}
    args+=("${line//CASE/$case_dir}")
  done <"$case_dir/args"
fi
input=/dev/null
[[ -f $(case_file input) ]] && input=$(case_file input)
want_status=0
[[ -f $case_dir/status ]] && want_status=$(<"$case_dir/status")
launch=("$binary")
[[ -f $case_dir/run ]] && launch=(bash "$case_dir/run" "$binary")

limit_kib=
if [[ -f $case_dir/memory_limit ]]; then
  limit_kib=$(($(<"$case_dir/memory_limit") * 1024))
  # A build that runs at all under the limit reports an empty program as it does without.
  if [[ $( (ulimit -v "$limit_kib" && "$binary" /dev/null) 2>&1) != $("$binary" /dev/null 2>&1) ]]; then
    echo "skipped: $binary cannot run within $limit_kib KiB of address space"
    exit 77
  fi
fi

(
  if [[ -n $limit_kib ]]; then ulimit -v "$limit_kib"; fi
  cd "$case_dir" && exec "${launch[@]}" "${args[@]}"
) <"$input" >"$work/stdout" 2>"$work/stderr"
status=$?
if [[ -f $case_dir/run && $status == 77 ]]; then
  echo "skipped: the case's run script says this build lacks what it needs"
  exit 77
fi

ok=1
if [[ $status != "$want_status" ]]; then
  echo "exit status $status, expected $want_status"
  ok=0
fi
expected=$(case_file expected)
if ! cmp -s "$work/stdout" "$expected"; then
  echo "standard output differs (expected, then actual):"
  cmp "$expected" "$work/stdout"
  diff <(od -c "$expected" | head -n 1000) <(od -c "$work/stdout" | head -n 1000) | head -n 40
  ok=0
fi
if [[ -f $case_dir/expected_stderr ]] && ! cmp -s "$work/stderr" "$case_dir/expected_stderr"; then
  echo "standard error differs (expected, then actual):"
  diff "$case_dir/expected_stderr" "$work/stderr" | head -n 40
  ok=0
fi
[[ $ok == 1 ]]
