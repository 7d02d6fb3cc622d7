#!/usr/bin/env python3
"""Runs one command several times and prints: status median_seconds max_rss_kb.

Usage: measure.py RUNS INPUT_FILE OUTPUT_FILE ERROR_FILE COMMAND [ARG...]

BENCH_TIMEOUT (seconds, default 900) bounds one run; a run past it is killed
and reported with status 124.

Standard input comes from INPUT_FILE and standard output goes to OUTPUT_FILE
(a real file, so output cost includes the writes). Timing starts before the
process is spawned and ends when it has been reaped, so start-up counts.
The first failing run stops the series; its status is printed with the
median of the runs so far, its standard error is left in ERROR_FILE.

A child starts as a copy of this process, so its ru_maxrss never reads below
Python's own peak (about 14 MB). A peak that reads no higher is taken again from
one more run under GNU time (/usr/bin/time), which is small; without it, that
floor is printed.
"""
import os
import resource
import subprocess
import signal
import sys
import tempfile
import threading
import time

GNU_TIME = "/usr/bin/time"


def run(command, input_path, output_path, error_path, limit):
    """Runs the command once: (status, seconds, ru_maxrss in kilobytes)."""
    with open(input_path, "rb") as fin, open(output_path, "wb") as fout, \
            open(error_path, "wb") as ferr:
        start = time.perf_counter()
        proc = subprocess.Popen(command, stdin=fin, stdout=fout, stderr=ferr)
        expired = []
        timer = threading.Timer(limit, lambda: (expired.append(1),
                                                os.kill(proc.pid, signal.SIGKILL)))
        timer.start()
        _, wait_status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        timer.cancel()
        code = os.waitstatus_to_exitcode(wait_status)
    # A death by signal reads as the shell shows it: 128 + signal.
    status = 124 if expired else (128 - code if code < 0 else code)
    # ru_maxrss is in kilobytes on Linux.
    return status, elapsed, usage.ru_maxrss


def own_peak_kb(command, input_path, output_path, error_path, limit):
    """The command's peak from a run under GNU time, or None where that fails."""
    with tempfile.NamedTemporaryFile(mode="r") as report:
        status, _, _ = run([GNU_TIME, "-f", "%M", "-o", report.name] + command,
                           input_path, output_path, error_path, limit)
        lines = report.read().split()
    return int(lines[-1]) if status == 0 and lines and lines[-1].isdigit() else None


def main():
    runs = int(sys.argv[1])
    input_path, output_path, error_path = sys.argv[2:5]
    command = sys.argv[5:]
    times = []
    peak_kb = 0
    status = 0
    limit = float(os.environ.get("BENCH_TIMEOUT", "900"))
    for _ in range(runs):
        status, elapsed, kb = run(command, input_path, output_path, error_path, limit)
        times.append(elapsed)
        peak_kb = max(peak_kb, kb)
        if status != 0:
            break
    if status == 0 and peak_kb <= resource.getrusage(resource.RUSAGE_SELF).ru_maxrss \
            and os.access(GNU_TIME, os.X_OK):
        peak_kb = own_peak_kb(command, input_path, output_path, error_path, limit) or peak_kb
    times.sort()
    median = times[len(times) // 2] if len(times) % 2 else \
        (times[len(times) // 2 - 1] + times[len(times) // 2]) / 2
    print(f"{status} {median:.4f} {peak_kb}")


main()
