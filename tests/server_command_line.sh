#!/usr/bin/env bash
# A server answers --help and --version and ends, and refuses any other argument with exit
# status 2 instead of waiting on its input.
# Usage: server_command_line.sh SERVER VERSION
set -euo pipefail
server=$1
version=$2
name=$(basename "$server")
failed=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Arguments; exit status; first line of standard output; standard error
cases=(
  "--version;0;$name $version;"
  "--help;0;usage: $name [--help | --version];"
  "--port 4;2;;$name: unknown option --port (see $name --help)"
  "program.tac;2;;$name: unknown option program.tac (see $name --help)"
  "--version --help;2;;$name: unknown option --help (see $name --help)"
)
for row in "${cases[@]}"; do
  IFS=';' read -r arguments want_status want_out want_err <<<"$row"
  status=0
  # shellcheck disable=SC2086 # the arguments split at blanks
  timeout 10 "$server" $arguments </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
  out=$(head -n 1 "$scratch/out")
  err=$(cat "$scratch/err")
  if [[ $status != "$want_status" || $out != "$want_out" || $err != "$want_err" ]]; then
    echo "$name $arguments: exit $status, output '$out', error '$err'"
    failed=1
  fi
done
exit $failed
