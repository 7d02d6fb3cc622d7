#!/usr/bin/env bash
# Makes the packages in a build folder, installs the Debian one as a user would, runs what it
# holds from where it is installed, and removes it again: no file may be left behind, and
# lintian may report no error. It changes the system, so ctest does not run it; .ci/run does,
# as root, and a developer may by hand: tests/package/install_test.sh build
set -euo pipefail
build=$(realpath "${1:?usage: tests/package/install_test.sh BUILD-DIR}")
cd "$(dirname "$0")/../.."
source_dir=$PWD

as_root=()
((EUID == 0)) || as_root=(sudo)
if dpkg-query -W -f='${Status}' tacit 2>/dev/null | grep -q 'ok installed'; then
  echo "install_test: a tacit package is installed already; remove it first" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

(cd "$build" && rm -f tacit_*.deb tacit-*.tar.gz && cpack -G "DEB;TGZ" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(echo "$build"/tacit_*_*.deb)
archive=$(echo "$build"/tacit-*.tar.gz)
[[ -f $deb && -f $archive ]] || fail "cpack made no tacit_VERSION_ARCH.deb and .tar.gz"

# The archive holds the same install tree as the package, under a folder of its own name.
diff <(dpkg-deb -c "$deb" | awk '{print $6}' | sed -n 's|^\./usr/\(.*[^/]\)$|\1|p' | sort) \
  <(tar -tzf "$archive" | sed -n 's|^[^/]*/\(.*[^/]\)$|\1|p' | sort) ||
  fail "the archive and the package hold different files (package, then archive)"

lintian --fail-on error "$deb" || fail "lintian reports an error"

# What the installed files and their removal change, outside apt's own records.
snapshot() { find /usr /etc /opt -xdev 2>/dev/null | sort; }
snapshot >"$scratch/before"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$scratch/apt.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$scratch/apt.log")"

# From here on the programs are the installed ones, found on the PATH as a user finds them.
check() {
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tacit >/dev/null 2>&1
  fail "$*"
}
[[ $(command -v tacit) == /usr/bin/tacit ]] || check "tacit is not /usr/bin/tacit"
example=examples/factorial
tacit $example/program.tac <$example/input >"$scratch/out" || check "the example ended with $?"
cmp -s "$scratch/out" $example/expected || check "the example's output differs"
tacit-test $example/program.tac $example/cases >"$scratch/out" ||
  check "tacit-test failed the example's cases: $(cat "$scratch/out")"
man -w tacit-test >/dev/null || check "man finds no page for tacit-test"

hot=examples/primes
tacit $hot/program.tac <$hot/input >"$scratch/out" || check "the hot program ended with $?"
cmp -s "$scratch/out" $hot/expected || check "the hot program's output differs"
tacit-debug --engine=compile --stats $hot/program.tac <$hot/input >"$scratch/out" 2>"$scratch/stats" ||
  check "the hot program under the tier ended with $?: $(cat "$scratch/stats")"
grep -q '^compiled main ' "$scratch/stats" ||
  check "the tier compiled nothing: $(cat "$scratch/stats")"
cmp -s "$scratch/out" $hot/expected || check "the hot program's output under the tier differs"

tacit-debug --check $example/program.tac >"$scratch/out" 2>&1 ||
  check "--check finds fault with the example: $(cat "$scratch/out")"
version=$(sed -n 's/^project(tacit VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
[[ $(tacit-lsp --version) == "tacit-lsp $version" ]] || check "tacit-lsp --version: $(tacit-lsp --version)"
[[ $(tacit-dap --version) == "tacit-dap $version" ]] || check "tacit-dap --version: $(tacit-dap --version)"
man -w tacit-debug >/dev/null || check "man finds no page for tacit-debug"
# The editors find the syntax files where they are installed, with no setting of the user's.
touch "$scratch/sample.tac"
for editor in vim nvim; do
  command -v $editor >/dev/null || continue
  $editor -es -N -u NONE -i NONE -c 'filetype on' -c "edit $scratch/sample.tac" \
    -c 'if &filetype ==# "tacit" | qall! | else | cquit | endif' </dev/null ||
    check "$editor does not take a .tac file for tacit"
done
[[ -s /usr/share/tacit/tacit.vsix ]] || check "the VS Code extension is not in /usr/share/tacit"
# The Python module, where the system's Python finds it, from a folder without one of its own.
if dpkg-deb -c "$deb" | grep -q '/dist-packages/tacit/'; then
  (cd "$scratch" && /usr/bin/python3 -c 'import sys, tacit
sys.stdout.buffer.write(tacit.Program.from_file(sys.argv[1]).run(open(sys.argv[2], "rb").read()).output)' \
    "$source_dir/$example/program.tac" "$source_dir/$example/input") >"$scratch/out" ||
    check "the installed Python module did not run the example"
  cmp -s "$scratch/out" $example/expected || check "the example's output from Python differs"
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tacit >"$scratch/apt.log" 2>&1 ||
  fail "apt-get purge failed: $(cat "$scratch/apt.log")"
snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" || fail "the package's removal left the system changed (before, then after)"
echo "install_test: $(basename "$deb") and $(basename "$archive") pass"
