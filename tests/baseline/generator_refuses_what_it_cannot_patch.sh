#!/usr/bin/env bash
# The stencils' generator fails the build on any reference the copier could not patch: a
# symbol that is no hole (a global, a function of the run not inlined, a table the compiler
# made), a hole in a form its relocation does not allow. Each stencil
# below is built as the real ones are and must be refused with its reason; the last, a
# sound one, must pass.
# Usage: generator_refuses_what_it_cannot_patch.sh COMPILER GENERATOR SOURCE-DIR
set -uo pipefail
compiler=$1
generator=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# try NAME EXPECTED-MESSAGE BODY: builds BODY as a stencil and runs the generator on it.
try() {
  local name=$1 expected=$2 body=$3
  printf '%s\n' '#include "interpreter/call_stack.hpp"' \
    '#define PN __attribute__((preserve_none))' \
    'extern "C" {' \
    'extern char tacit_hole_a8;' \
    'PN std::uint32_t tacit_hole_next(std::int64_t*, std::uint8_t*, VectorSlot*);' \
    "$body" '}' >"$work/$name.cpp"
  "$compiler" -std=c++20 -O2 -fno-pic -mcmodel=medium -fno-asynchronous-unwind-tables -fno-jump-tables \
    -fno-exceptions -fno-rtti -ffunction-sections -fno-stack-protector -fcf-protection=none \
    "-I$source_dir/src" -c "$work/$name.cpp" -o "$work/$name.o" || { echo "$name: not built"; failed=1; return; }
  local out
  out=$("$generator" "$work/$name.o" "$work/$name.hpp" 2>&1)
  local status=$?
  if [[ -z $expected ]]; then
    [[ $status == 0 ]] || { echo "$name: refused: $out"; failed=1; }
  elif [[ $status == 0 || $out != *"$expected"* ]]; then
    echo "$name: status $status, said '$out', expected '$expected'"
    failed=1
  fi
}

try global "generate_stencil_tables: global refers to counter" \
  'extern std::int64_t counter;
   PN std::uint32_t tacit_stencil_global(std::int64_t* v, std::uint8_t* d, VectorSlot* s) {
     ++counter;
     [[clang::musttail]] return tacit_hole_next(v, d, s);
   }'
try code_as_data "code_as_data: a relocation of type 11 against tacit_hole_next, a hole of form Code" \
  'PN std::uint32_t tacit_stencil_code_as_data(std::int64_t* v, std::uint8_t* d, VectorSlot* s) {
     v[0] = reinterpret_cast<std::int64_t>(&tacit_hole_next);
     [[clang::musttail]] return tacit_hole_next(v, d, s);
   }'
try table "generate_stencil_tables: table refers to .rodata" \
  'PN std::uint32_t tacit_stencil_table(std::int64_t* v, std::uint8_t* d, VectorSlot* s) {
     static const std::int64_t squares[] = {0, 1, 4, 9, 16, 25, 36, 49};
     v[0] = squares[v[1] & 7];
     [[clang::musttail]] return tacit_hole_next(v, d, s);
   }'
try call_of_the_run "generate_stencil_tables: call_of_the_run refers to _ZN9CallStack14declare_vectorEjm" \
  'PN std::uint32_t tacit_stencil_call_of_the_run(std::int64_t* v, std::uint8_t* d, VectorSlot* s) {
     if (!reinterpret_cast<CallStack*>(v)->declare_vector(0, 1)) return 0;
     [[clang::musttail]] return tacit_hole_next(v, d, s);
   }'
try sound "" \
  'PN std::uint32_t tacit_stencil_sound(std::int64_t* v, std::uint8_t* d, VectorSlot* s) {
     *reinterpret_cast<std::int64_t*>(reinterpret_cast<char*>(v) + reinterpret_cast<std::uintptr_t>(&tacit_hole_a8)) += 1;
     [[clang::musttail]] return tacit_hole_next(v, d, s);
   }'
exit $failed
