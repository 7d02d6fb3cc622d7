#!/usr/bin/env bash
# Fuzzes one target for a while. What it finds stays in the build folder, so that each run
# goes on from the last: new inputs in BUILD-DIR/fuzz/TARGET/corpus (the corpus kept here
# is only read), the input of a crash in BUILD-DIR/fuzz/TARGET/crashes. Ends with a failure
# on the first crash, leak, sanitizer report or hang.
# Usage: run.sh BUILD-DIR TARGET SECONDS [LIBFUZZER-FLAGS...]
#   TARGET is reader, interpreter or lsp; -fork=N, for one, fuzzes on N processes.
set -euo pipefail
build=$1
target=$2
seconds=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz/$target
mkdir -p "$work/corpus" "$work/crashes"
# A target whose input is more than a program has words of its own.
dict=$here/$target.dict
[[ -f $dict ]] || dict=$here/tac.dict

# A run that takes 10 s is a hang: each one takes milliseconds. One run's vectors are few
# (each page costs a statement of its budget), but the sanitizer's allocator fills them, on
# top of its quarantine and the fuzzer's own memory. The sanitizer's notes on allocations it
# refused, which tacit reports as "Out of memory", are left out.
"$build/tests/fuzz/${target}_fuzzer" "$work/corpus" "$here/corpus/$target" \
  -dict="$dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -artifact_prefix="$work/crashes/" -print_final_stats=1 "$@" 2>&1 |
  { grep -v 'WARNING: AddressSanitizer failed to allocate' || true; }
