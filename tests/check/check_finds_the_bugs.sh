#!/usr/bin/env bash
# tacit-debug --check on each program of bugs/ writes the diagnostics and exit status that
# bugs/expected lists for it.
# Usage: check_finds_the_bugs.sh BINARY
set -uo pipefail
binary=$(realpath "$1")
cd "$(dirname "${BASH_SOURCE[0]}")/bugs" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
program=
compare() {
  [[ -z $program ]] && return
  NO_COLOR=1 "$binary" --check "$program" 2>"$work/report"
  local status=$?
  grep -E "^$program:[0-9]+:[0-9]+: " "$work/report" >"$work/actual"
  if [[ $status != "$want_status" ]] || ! cmp -s "$work/want" "$work/actual"; then
    echo "$program: exit status $status (expected $want_status); diagnostics, expected then actual:"
    diff "$work/want" "$work/actual"
    failed=1
  fi
}
while IFS= read -r line; do
  [[ $line == '#'* ]] && continue
  if [[ $line == '== '* ]]; then
    compare
    read -r _ program want_status <<<"$line"
    : >"$work/want"
  else
    echo "$line" >>"$work/want"
  fi
done <expected
compare
listed=$(grep -c '^== ' expected)
present=$(ls ./*.tac | wc -l)
[[ $listed == "$present" ]] || { echo "expected lists $listed programs, the folder holds $present"; failed=1; }
exit $failed
