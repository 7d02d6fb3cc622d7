"""Runs one program many times from Python, on a pool of threads, and checks that every run
gives the output of the first: a grader's load. Time it as a whole process, once with one
thread and once with more, to see what letting go of the GIL gives; with 0 threads the runs
are a plain loop, which is what short runs want.

Usage: PYTHONPATH=build/python python3 bench/python/pool.py [THREADS [RUNS [N]]]
  THREADS  threads of the pool, or 0 for none (default 8)
  RUNS     runs of bench/kernels/collatz.tac (default 64)
  N        its input (default 10000)
"""

import concurrent.futures
import pathlib
import sys

import tacit

given = [int(argument) for argument in sys.argv[1:]]
threads, runs, n = given + [8, 64, 10000][len(given) :]
program = tacit.Program.from_file(pathlib.Path(__file__).parent.parent / "kernels" / "collatz.tac")
first = program.run(f"{n}\n")
inputs = [f"{n}\n"] * runs
if threads == 0:
    results = [program.run(input) for input in inputs]
else:
    with concurrent.futures.ThreadPoolExecutor(max_workers=threads) as pool:
        results = list(pool.map(program.run, inputs))
if first.status != 0 or any(r.output != first.output for r in results):
    sys.exit(f"pool.py: a run gave other output than the first: {first!r}")
