#!/usr/bin/env bash
# A program that runs to a normal end has no fault certain to happen: tacit-debug --check
# finds no error in any of them (warnings may stand). The programs: the examples, the
# benchmark kernels and every end-to-end case that ends with exit status 0.
# Usage: check_passes_clean_programs.sh BINARY SOURCE-ROOT
set -uo pipefail
binary=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=("$root"/examples/*/program.tac "$root"/bench/kernels/*.tac)
for case_dir in "$root"/tests/e2e/cases/*/*/; do
  [[ -f $case_dir/status && $(<"$case_dir/status") != 0 ]] && continue
  if [[ -f $case_dir/generate ]]; then
    generated=$work/$(basename "$case_dir")
    mkdir -p "$generated" && bash "$case_dir/generate" "$generated" >/dev/null 2>&1
    [[ -f $generated/program.tac ]] && { programs+=("$generated/program.tac"); continue; }
  fi
  [[ -f $case_dir/program.tac ]] && programs+=("$case_dir/program.tac")
done

failed=0
for program in "${programs[@]}"; do
  NO_COLOR=1 "$binary" --check "$program" >/dev/null 2>"$work/report"
  status=$?
  if [[ $status != 0 ]]; then
    echo "--check exits with $status on $program, which runs cleanly:"
    grep -E ': error: ' "$work/report" | head -n 5
    failed=1
  fi
done
echo "${#programs[@]} programs checked"
exit $failed
