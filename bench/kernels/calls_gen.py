#!/usr/bin/env python3
"""Writes a program of FUNCTIONS small functions that main calls in turn, ROUNDS times
(ROUNDS is read from input), and that each call the next one once.

Usage: calls_gen.py PATH [FUNCTIONS]

Nearly all the run is calls and returns of short functions, none of them hot for long:
what a call costs the interpreter, as against what the functions do.
"""
import sys


def main():
    path = sys.argv[1]
    functions = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    out = ["func main", ". n", ". i", ". r", ". s", ". c", ".< n", "= i, 0", "= s, 0",
           ": round", "< c, i, n", "?:= body, c", ":= done", ": body"]
    for f in range(0, functions, 2):
        out += ["param i", f"call f{f}, r", "+ s, s, r"]
    out += ["+ i, i, 1", ":= round", ": done", ".> s", "endfunc"]
    for f in range(functions):
        out += [f"func f{f}", ". x", ". y", "= x, $0", f"+ y, x, {f}"]
        if f % 2 == 0 and f + 1 < functions:
            out += ["param y", f"call f{f + 1}, y"]
        out += ["ret y", "endfunc"]
    with open(path, "w") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
