#!/usr/bin/env bash
# The version of project() in CMakeLists.txt is the one every program, manual page and the
# VS Code extension show.
# Usage: version_agrees.sh VERSION SOURCE-DIR PROGRAM...
set -euo pipefail
version=$1
source_dir=$2
shift 2
failed=0
differs() {
  echo "$1 says $2, CMake says $version"
  failed=1
}

for program in "$@"; do
  name=$(basename "$program")
  shown=$("$program" --version </dev/null | head -n 1)
  [[ $shown == "$name $version" ]] || differs "$name --version" "'$shown'"
done

for manual in "$source_dir"/docs/*.1; do
  shown=$(sed -n '1s/^\.TH .* "tacit \([^"]*\)".*/\1/p' "$manual")
  [[ $shown == "$version" ]] || differs "$manual" "'$shown'"
done

shown=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' "$source_dir/editors/vscode/package.json")
[[ $shown == "$version" ]] || differs "editors/vscode/package.json" "'$shown'"
# The lock file repeats the extension's own version, at its top and for its root package.
for shown in $(sed -n '1,/"dependencies"/s/^ *"version": "\(.*\)",$/\1/p' \
  "$source_dir/editors/vscode/package-lock.json"); do
  [[ $shown == "$version" ]] || differs "editors/vscode/package-lock.json" "'$shown'"
done

exit $failed
