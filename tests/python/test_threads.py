"""Runs on threads of a pool go on at once and give what they give one after another."""

import concurrent.futures
import time

import pytest

from conftest import CASES

tacit = pytest.importorskip("tacit")

CASE_NAMES = ["programs/sort_numbers", "programs/sieve_primes", "arith/division_by_zero"]


def outcome(program, input):
    r = program.run(input)
    return (r.output, r.errors, r.status, r.message, r.statements, r.calls, r.deepest)


def findings(text):
    return [(d.line, d.column, d.severity, d.kind, d.text) for d in tacit.check(text)]


def test_eight_threads_give_the_results_of_one():
    texts, jobs = [], []
    for name in CASE_NAMES:
        case = CASES / name
        texts.append((case / "program.tac").read_bytes())
        given = case / "input"
        jobs.append((tacit.Program(texts[-1]), given.read_bytes() if given.exists() else b""))
    alone = [outcome(*job) for job in jobs]
    checked = [findings(text) for text in texts]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        runs = [pool.submit(outcome, *job) for job in jobs * 40]
        checks = [pool.submit(findings, text) for text in texts * 8]
        assert [run.result() for run in runs] == alone * 40
        assert [check.result() for check in checks] == checked * 8


def test_python_goes_on_while_a_program_runs():
    endless = tacit.Program("func main\n: top\n?:= top, 1\nendfunc\n")
    with concurrent.futures.ThreadPoolExecutor(max_workers=1) as pool:
        # Held through the run, the GIL would stop this thread for the whole second, in
        # submit (which waits for the new thread to start) or in the loop.
        longest_pause, last = 0.0, time.monotonic()
        running = pool.submit(endless.run, timeout=1.0)
        while not running.done():
            now = time.monotonic()
            longest_pause, last = max(longest_pause, now - last), now
        longest_pause = max(longest_pause, time.monotonic() - last)
        assert running.result().limit == "wall-time"
    assert longest_pause < 0.5
