"""The README's grader runs as written and scores a suite."""

import subprocess
import sys

import pytest

from conftest import readme_grader

pytest.importorskip("tacit")

# Doubles what it reads, after dividing by it: 0 makes the run end in a report.
PROGRAM = "func main\n. n\n. d\n.< n\n/ d, 10, n\n+ n, n, n\n.> n\nendfunc\n"


def test_the_grader_scores_a_suite(tmp_path):
    (tmp_path / "grader.py").write_text(readme_grader())
    (tmp_path / "program.tac").write_text(PROGRAM)
    suite = tmp_path / "suite"
    suite.mkdir()
    for name, given, wanted in [("a", "3", "6\n"), ("b", "5", "11\n"), ("c", "0", "0\n")]:
        (suite / f"{name}.in").write_text(given)
        (suite / f"{name}.out").write_text(wanted)
    graded = subprocess.run(
        [sys.executable, "grader.py", "program.tac", "suite"],
        cwd=tmp_path, capture_output=True, text=True, check=True,
    )
    assert graded.stdout == "a: passed\nb: wrong output\nc: Division by zero.\nscore: 1/3\n"
