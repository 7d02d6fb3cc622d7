#!/usr/bin/env python3
"""Writes a program of FUNCTIONS small functions that main calls in turn, ROUNDS times
(ROUNDS is read from input), each going round a loop of its own TURNS times a call.

Usage: loops_gen.py PATH [FUNCTIONS] [TURNS]

Every function gets hot by its jumps back: whether its machine code gains more than
entering it from the interpreter costs depends on the turns.
"""
import sys


def main():
    path = sys.argv[1]
    functions = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    out = ["func main", ". n", ". i", ". r", ". s", ". c", ".< n", "= i, 0", "= s, 0",
           ": round", "< c, i, n", "?:= body, c", ":= done", ": body"]
    for f in range(functions):
        out += ["param i", f"call f{f}, r", "+ s, s, r"]
    out += ["+ i, i, 1", ":= round", ": done", ".> s", "endfunc"]
    for f in range(functions):
        out += [f"func f{f}", ". x", ". k", ". c", "= x, $0", "= k, 0", ": top",
                f"+ x, x, {f}", "+ k, k, 1", f"< c, k, {turns}", "?:= top, c", "ret x",
                "endfunc"]
    with open(path, "w") as file:
        file.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
