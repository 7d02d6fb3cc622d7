#!/usr/bin/env bash
# The install puts the tier's module in place by renaming a copy over it, never by writing
# into the file there: a running tacit that has the old one mapped keeps it whole, and no
# run finds half a file. Installed twice into a folder of its own, the module is a new
# file the second time, the old one unchanged, and no copy is left beside it.
# Usage: install_replaces_the_tier_module.sh CMAKE BUILD-FOLDER
set -euo pipefail
cmake=$1
build=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest "$cmake" --install "$build" >/dev/null
module=$(find "$dest" -name libtacit-tier.so)
# Held open, as a run holds it mapped.
exec 3<"$module"
before=$(stat -c %i "$module")
DESTDIR=$dest "$cmake" --install "$build" >/dev/null
if [[ $(stat -c %i "$module") == "$before" ]]; then
  echo "the second install wrote into the module in place"
  exit 1
fi
if ! cmp -s /dev/fd/3 "$module"; then
  echo "the module held open changed"
  exit 1
fi
if [[ $(ls -A "$(dirname "$module")") != libtacit-tier.so ]]; then
  echo "left beside the module: $(ls -A "$(dirname "$module")")"
  exit 1
fi
