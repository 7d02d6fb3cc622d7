#!/usr/bin/env python3
"""Random small programs, each checked and then run traced: an error of --check is a fault
certain to happen when its statement runs, so a run that executes a line with an error
ends with a fault there (for a param, at the call that takes it; for a call's result
name, at the return into it), and a run that ends normally executes no such line.

Usage: check_agrees_with_runs.py TACIT-DEBUG [PROGRAMS] [SEED]
"""
import os
import random
import re
import subprocess
import sys
import tempfile

NAMES = ["a", "b", "c", "$0", "$1", "v", "-1", "007"]
LABELS = ["L1", "L2", "L3"]
FUNCTIONS = ["main", "f", "g"]


def program(rng):
    def value():
        return rng.choice(NAMES + ["0", "1", "2", "99999999999999999999", ""])

    def name():
        return rng.choice(NAMES[:6])

    def vector():
        return rng.choice(["v", "w"])

    forms = [
        lambda: f". {name()}",
        lambda: f".[] {vector()}, {rng.choice(['0', '3', '-2', 'n', '1e3'])}",
        lambda: f"= {name()}, {value()}",
        lambda: f"{rng.choice('+-*/%<')} {name()}, {value()}, {value()}",
        lambda: f"=[] {name()}, {vector()}, {value()}",
        lambda: f"[]= {vector()}, {value()}, {value()}",
        lambda: f".> {name()}",
        lambda: f".[]> {vector()}, {value()}",
        lambda: f": {rng.choice(LABELS)}",
        lambda: f":= {rng.choice(LABELS)}",
        lambda: f"?:= {rng.choice(LABELS)}, {value()}",
        lambda: f"param {value()}",
        lambda: f"call {rng.choice(FUNCTIONS + ['h'])}" + (f", {name()}" if rng.random() < 0.5 else ""),
        lambda: "ret" + (f" {value()}" if rng.random() < 0.5 else ""),
    ]
    lines = []
    for function in FUNCTIONS:
        lines.append(f"func {function}")
        for declaration in [". a", ". b", ". c", ".[] v, 3", ". $1"]:
            if rng.random() < 0.6:
                lines.append(declaration)
        for _ in range(rng.randint(1, 10)):
            lines.append(rng.choice(forms)())
        lines.append("endfunc")
    return "\n".join(lines) + "\n"


def main():
    binary = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 13)
    env = dict(os.environ, NO_COLOR="1")
    failures = 0
    met = 0  # errors at lines that ran
    clean = 0  # runs that ended normally
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "p.tac")
        for index in range(count):
            text = program(rng)
            with open(path, "w") as f:
                f.write(text)
            check = subprocess.run([binary, "--check", path], capture_output=True, text=True, env=env)
            errors = {int(m.group(1)) for m in re.finditer(r"^[^\n]*?p\.tac:(\d+):\d+: error: ", check.stderr, re.M)}
            run = subprocess.run([binary, "--trace", "--max-steps", "2000", "--max-depth", "100", path],
                                 stdin=subprocess.DEVNULL, capture_output=True, text=True, env=env)
            ran = [int(m.group(1)) for m in re.finditer(r"^ *[^:\n]*:(\d+): ", run.stderr, re.M)]
            statements = text.split("\n")
            clean += run.returncode == 0
            met += len(errors & set(ran))
            for line in sorted(errors & set(ran)):
                first = ran.index(line)
                statement = statements[line - 1]
                # The fault comes later for a param (at the call) and a result name (at the
                # ret), or a fault of the callee comes first: the depth limit stands for the
                # stack overflow of an endless recursion.
                later = statement.startswith("param") or statement.startswith("call")
                if later:
                    ended_there = run.returncode in (1, 124)
                else:
                    ended_there = run.returncode == 1 and first == len(ran) - 1
                if not ended_there:
                    failures += 1
                    print(f"program {index}: an error at line {line}, which ran, but the run "
                          f"ended with status {run.returncode} after line {ran[-1]}:\n{text}"
                          f"{check.stderr}")
                    break
    print(f"{count} programs, {clean} ending normally, {met} errors at lines that ran, "
          f"{failures} disagreements")
    sys.exit(1 if failures else 0)


main()
