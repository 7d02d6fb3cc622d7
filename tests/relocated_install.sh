#!/usr/bin/env bash
# An install keeps working when its folder is moved: the programs find the tier's module
# beside themselves, in the install's library folder, not where the build meant to install.
# Usage: relocated_install.sh CMAKE BUILD-DIR SOURCE-DIR
set -euo pipefail
cmake=$1
build=$2
source_dir=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
hot="$source_dir/examples/primes"
"$scratch/moved/bin/tacit-debug" --engine=compile --stats "$hot/program.tac" <"$hot/input" \
  >"$scratch/out" 2>"$scratch/stats" || {
  echo "the moved tacit-debug ended with $?:"
  cat "$scratch/stats"
  exit 1
}
if ! grep -q '^compiled main ' "$scratch/stats"; then
  echo "the moved tacit-debug compiled nothing:"
  cat "$scratch/stats"
  exit 1
fi
cmp "$scratch/out" "$hot/expected"
"$scratch/moved/bin/tacit" "$hot/program.tac" <"$hot/input" | cmp - "$hot/expected"
