#!/usr/bin/env bash
# An installed libtacit builds into a program of its own, found by find_package(tacit)
# and by plain -ltacit, and runs a program there; it links into a shared object too, as a
# Python module links it.
# Usage: installed_library.sh CMAKE BUILD-DIR SOURCE-DIR [COMPILER-FLAGS]
set -euo pipefail
cmake=$1
build=$2
source_dir=$3
flags=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/installed" >/dev/null
embedding="$source_dir/tests/library/embedding"
factorial="$source_dir/examples/factorial/program.tac"

"$cmake" -S "$embedding" -B "$scratch/found" -DCMAKE_PREFIX_PATH="$scratch/installed" \
  -DCMAKE_CXX_FLAGS="$flags" >/dev/null
"$cmake" --build "$scratch/found" >/dev/null
[[ $("$scratch/found/grader" "$factorial" 5 $'120\n') == "pass, status 0, 57 statements" ]]

libdir=$(dirname "$(find "$scratch/installed" -name libtacit.a)")
g++ -std=c++20 $flags -I"$scratch/installed/include" "$embedding/grader.cpp" -L"$libdir" -ltacit \
  -pthread -o "$scratch/plain"
[[ $("$scratch/plain" "$factorial" x $'1\n') == "pass, status 0, 13 statements" ]]
[[ $("$scratch/plain" "$scratch/missing.tac" 5 '') == \
  "fail, status 1, 0 statements: Cannot open program file $scratch/missing.tac: No such file or directory" ]]
g++ -std=c++20 $flags -shared -fPIC -I"$scratch/installed/include" "$embedding/grader.cpp" \
  -L"$libdir" -ltacit -pthread -o "$scratch/grader.so"
