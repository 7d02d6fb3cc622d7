#!/usr/bin/env bash
# Every checked form reports an undeclared scalar in each of the places it tests, in every
# engine: for each row, a program whose statement names `u`, which nothing declares, is
# translated into the form the row names (as --listing shows) and run, and each engine
# writes the one report and exits with 1.
# Usage: checked_forms_report_undeclared.sh TACIT TACIT-DEBUG [COMPILED]
#   COMPILED   a command that runs a program compiled, where the tier is built
set -uo pipefail
engines=("$1" "$2 --engine=interpret")
[[ $# -ge 3 ]] && engines+=("$3")
debugger=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

resolution='Resolution of argument u failed.'
declaration='Use of undeclared variable u'
# form#statements, `;` between lines#report
rows=(
  "Copy#= u, a#$declaration"
  "Copy#= d, u#$resolution"
  "LoadElement#=[] u, v, a#$declaration"
  "LoadElement#=[] d, v, u#$resolution"
  "StoreElement#[]= v, u, a#$resolution"
  "StoreElement#[]= v, a, u#$resolution"
  "ReadScalar#.< u#$declaration"
  "WriteScalar#.> u#$declaration"
  "ReadElement#.[]< v, u#$resolution"
  "WriteElement#.[]> v, u#$resolution"
  "Not#! u, a#$declaration"
  "Not#! d, u#$resolution"
  "CondGoto#?:= out, u;: out#$resolution"
  "RetValue#ret u#$resolution"
  "ParamsCall#param a;param u;call f#$resolution"
)
for pair in Add:+ Sub:- Mul:'*' Div:/ Mod:% Or:'||' And:'&&' Less:'<' LessEqual:'<=' \
  NotEqual:'!=' Equal:'==' GreaterEqual:'>=' Greater:'>'; do
  form=${pair%%:*}
  mnemonic=${pair#*:}
  rows+=("$form#$mnemonic u, a, b#$declaration" "$form#$mnemonic d, u, b#$resolution"
    "$form#$mnemonic d, a, u#$resolution")
  # A comparison with the jump on its destination after it becomes one form.
  if [[ $form != Add && $form != Sub && $form != Mul && $form != Div && $form != Mod &&
    $form != Or && $form != And ]]; then
    rows+=("${form}Jump#$mnemonic u, a, b;?:= out, u;: out#$declaration"
      "${form}Jump#$mnemonic d, u, b;?:= out, d;: out#$resolution"
      "${form}Jump#$mnemonic d, a, u;?:= out, d;: out#$resolution")
  fi
done

failed=0
for row in "${rows[@]}"; do
  IFS='#' read -r form statements report <<<"$row"
  program=$work/program.tac
  {
    printf 'func main\n. a\n. b\n. d\n.[] v, 4\n= a, 3\n= b, 2\n'
    tr ';' '\n' <<<"$statements"
    printf 'endfunc\nfunc f\nendfunc\n'
  } >"$program"
  if ! $debugger --listing "$program" | grep -qw -- "$form"; then
    echo "'$statements' is not translated into $form:"
    $debugger --listing "$program"
    failed=1
    continue
  fi
  for engine in "${engines[@]}"; do
    output=$($engine "$program" </dev/null 2>/dev/null)
    status=$?
    if [[ $output != "$report" || $status != 1 ]]; then
      echo "$form ('$statements') under $engine: status $status, output:"
      echo "$output"
      failed=1
    fi
  done
done
exit $failed
