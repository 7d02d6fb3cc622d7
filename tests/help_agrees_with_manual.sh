#!/usr/bin/env bash
# The options that --help lists are those of the manual page, in the same order, and -h
# is --help.
# Usage: help_agrees_with_manual.sh BINARY MANUAL-PAGE
set -euo pipefail
binary=$1
manual=$2

help=$("$binary" --help)
if [[ $("$binary" -h) != "$help" ]]; then
  echo "-h and --help write different texts"
  exit 1
fi
# An option's line starts with two blanks and a dash; its name ends at the next two blanks.
from_help=$(sed -n 's/^  \(-.*\)$/\1/p' <<<"$help" | sed 's/  .*//')
# Each .TP of the OPTIONS section is followed by the option's name in font macros, whose
# arguments stand side by side, unspaced.
from_manual=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$manual" | sed -n '/^\.TP/{n;p;}' |
  sed 's/^\.[BIR]* //' | while IFS= read -r line; do xargs printf '%s' <<<"$line"; echo; done)

if [[ $from_help != "$from_manual" ]]; then
  echo "--help and $manual list different options (--help, then the manual):"
  diff <(echo "$from_help") <(echo "$from_manual")
  exit 1
fi

# The kinds of finding that --help lists (tacit-debug's) each have a paragraph's mention in
# the manual, in bold, as `.B name` or `.BR name ,` with its hyphens escaped.
kinds=$(sed -n '/the kinds, all on at first:/,/^  -/p' <<<"$help" | sed '1d;$d' | tr -d ' ' | tr ',' '\n' | sed '/^$/d')
for kind in $kinds; do
  if ! grep -q "^\.BR\? ${kind//-/\\\\-}\( \|$\)" "$manual"; then
    echo "--help lists the kind $kind, which $manual does not describe"
    exit 1
  fi
done
