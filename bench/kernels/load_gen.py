#!/usr/bin/env python3
"""Writes a program of LINES statement lines whose main echoes one input value.

Usage: load_gen.py PATH [LINES]

Nearly all lines sit in main behind a jump, so they are read and prepared but
never executed; they mimic compiled code, with a fresh label every block.
"""
import sys


def main():
    path = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    head = [". n", ". a", ". b", ". t", ". c", ". x", ". i", ". r",
            ".[] v, 10", ".< n", ".> n", ":= done"]
    tail = [": done"]
    callee = ["ret $0"]
    bulk = lines - len(head) - len(tail) - len(callee)
    if bulk < 0:
        sys.exit(f"load_gen.py: at least {lines - bulk} lines are needed")
    out = ["func main"] + head
    block = 0
    while bulk >= 10:
        out += ["+ t, a, b", "* t, t, 3", "< c, t, n", f"?:= L{block}, c",
                "=[] x, v, i", "[]= v, i, x", "param x", "call f, r",
                f": L{block}", "- a, a, 1"]
        bulk -= 10
        block += 1
    out += ["+ a, a, 1"] * bulk
    out += tail + ["endfunc", "func f"] + callee + ["endfunc"]
    with open(path, "w") as f:
        f.write("\n".join(out))
        f.write("\n")


main()
