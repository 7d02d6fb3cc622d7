# shellcheck shell=bash
# The variables these functions read and fill belong to the sourcing script:
# shellcheck disable=SC2004,SC2034,SC2154
# Shell functions that bench/run and bench/programs/run share: building tacit with its
# tiers, the engines tacit-debug offers, timing a command and comparing what it printed.
# The sourcing script sets root, bench, build, runs, log and work, names itself in
# bench_name, and declares the associative arrays secs, rss and note.

die() {
  echo "$bench_name: $*" >&2
  exit 1
}

# install_missing PACKAGE[:COMMAND]...: installs with apt-get each Debian package whose
# command (by default its name) is missing
install_missing() {
  local need=() p
  for p in "$@"; do
    command -v "${p#*:}" >/dev/null || need+=("${p%%:*}")
  done
  ((${#need[@]})) || return 0
  echo "installing ${need[*]}" >&2
  { apt-get update -qq && apt-get install -y -qq "${need[@]}" >/dev/null; } ||
    die "could not install ${need[*]}"
}

# build_tacit: a Release tacit and tacit-debug in $build, with the compiling tier's module
# where it is built; sets tacit and debug to their paths.
build_tacit() {
  echo "building tacit (Release) in $build" >&2
  local targets=(tacit tacit-debug)
  {
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
      # The compiling tier is a module that tacit loads, not a part of it.
      cmake --build "$build" --target help >"$work/targets" &&
      if grep -qw tacit-tier "$work/targets"; then targets+=(tacit-tier); fi &&
      cmake --build "$build" -j 4 --target "${targets[@]}"
  } >"$log" 2>&1 || {
    cat "$log" >&2
    die "build failed"
  }
  echo "built ${targets[*]}" >&2
  tacit=$build/tacit
  debug=$build/tacit-debug
  [[ -x $tacit ]] || die "no executable at $tacit"
}

# tacit_engines: prints, one a line, the engines tacit-debug can run besides tacit's own
# mix: the interpreter alone where it has --engine, and each tier alone where it is built
# (every function in baseline code from its first call; every function compiled by LLVM
# before it first runs).
tacit_engines() {
  "$debug" --help 2>&1 | grep -q -e '--engine' || return 0
  echo interpreter
  local version
  version=$("$debug" --version 2>&1)
  if grep -q '^baseline tier: built$' <<<"$version"; then echo baseline; fi
  if grep -q '^compiling tier: /' <<<"$version"; then echo llvm; fi
}

# tacit_command SYSTEM PROGRAM-FILE: fills the array cmd with the command line of tacit
# or of one of tacit_engines; fails for any other system.
tacit_command() {
  case $1 in
    tacit) cmd=("$tacit" "$2") ;;
    interpreter) cmd=("$debug" --engine=interpret "$2") ;;
    baseline) cmd=("$debug" --engine=baseline "$2") ;;
    llvm) cmd=("$debug" --engine=compile "$2") ;;
    *) return 1 ;;
  esac
}

# measure KEY INPUT-FILE COMMAND...: fills secs and rss and the output file $work/KEY.out;
# fails with the command's status
measure() {
  local key=$1 input=$2
  shift 2
  local status='' t='' kb=''
  read -r status t kb < <(python3 "$bench/measure.py" "$runs" "$input" \
    "$work/$key.out" "$work/$key.err" "$@") || true
  [[ -n $status ]] || die "could not time $*"
  secs[$key]=$t
  rss[$key]=$kb
  return "$status"
}

# same_output KEY REFERENCE-KEY: dies showing the first difference if they differ
same_output() {
  cmp -s "$work/$1.out" "$work/$2.out" && return 0
  echo "$bench_name: ${1%%:*}: ${1#*:} and ${2#*:} print different output" >&2
  diff "$work/$2.out" "$work/$1.out" | head -n 10 >&2
  exit 1
}

# ratio NUMERATOR-KEY DENOMINATOR-KEY: their seconds' quotient, or - where either failed
ratio() {
  if [[ -n ${note[$1]:-} || -n ${note[$2]:-} || -z ${secs[$1]:-} || -z ${secs[$2]:-} ]]; then
    echo -
  else
    awk -v a="${secs[$1]}" -v b="${secs[$2]}" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
  fi
}

# geometric_mean NUMERATOR DENOMINATOR ITEM...: of NUMERATOR/DENOMINATOR over the items
# (kernels or programs) where both ran
geometric_mean() {
  local num=$1 den=$2 logs='' used='' k
  shift 2
  for k in "$@"; do
    [[ $(ratio "$k:$num" "$k:$den") == - ]] && continue
    logs+="${secs[$k:$num]} ${secs[$k:$den]} "
    used+="${used:+, }$k"
  done
  [[ -n $logs ]] || return 0
  awk -v list="$logs" -v used="$used" -v what="$num/$den" 'BEGIN {
    n = split(list, v, " ")
    for (i = 1; i < n; i += 2) sum += log(v[i] / v[i + 1])
    printf "Geometric mean of %s: %.2f (over %s)\n", what, exp(sum / (n / 2)), used
  }'
}
