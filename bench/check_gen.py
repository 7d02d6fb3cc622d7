#!/usr/bin/env python3
"""Writes a program of LINES statement lines for timing tacit-debug --check.

Usage: check_gen.py PATH LINES SHAPE
  names   one function whose blocks use a thousand names, each declared on one
          branch only: every use is a warning, so the report is long
  calls   a thousand functions that call one another with arguments, some of
          them one argument short
"""
import sys


def names(lines):
    out = ["func main", ". c", ".< c"]
    block = 0
    while len(out) < lines - 2:
        name = f"x{block % 1000}"
        out += [f"?:= L{block}, c", f". {name}", f": L{block}", f"+ c, {name}, 1", f".> {name}"]
        block += 1
    return out + ["endfunc"]


def calls(lines):
    functions = 1000
    per = max(8, lines // functions)
    out = ["func main", ". r", "param 1", "param 2", "call f0, r", ".> r", "endfunc"]
    for f in range(functions):
        body = [". t", ". u", "+ t, $0, $1"]
        while len(body) < per - 4:
            callee = (f * 7 + len(body)) % functions
            # every third call passes one argument too few
            args = ["t", "u"] if len(body) % 3 else ["t"]
            body += [f"param {a}" for a in args] + [f"call f{callee}, u", "+ t, t, u"]
        out += [f"func f{f}"] + body + ["ret t", "endfunc"]
    return out


def main():
    path, lines, shape = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    out = {"names": names, "calls": calls}[shape](lines)
    with open(path, "w") as f:
        f.write("\n".join(out))
        f.write("\n")


main()
