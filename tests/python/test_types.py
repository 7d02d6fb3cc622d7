"""A type checker finds the stubs through py.typed, passes the README's grader and catches a
call of the wrong types."""

import re
import subprocess
import sys

import pytest

from conftest import readme_grader

pytest.importorskip("tacit")
pytest.importorskip("mypy")

WRONG = """import tacit
program = tacit.Program("func main\\\\nendfunc\\\\n")
program.run(3)
program.run(max_depth="deep")
severity: int = tacit.check("")[0].severity
"""


def mypy(tmp_path, name, text):
    (tmp_path / name).write_text(text)
    # The module is found where Python finds it (PYTHONPATH), as an installed package.
    checked = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental", name],
        cwd=tmp_path, capture_output=True, text=True, check=False,
    )
    return checked.returncode, checked.stdout


def test_the_grader_type_checks(tmp_path):
    assert mypy(tmp_path, "grader.py", readme_grader()) == (
        0,
        "Success: no issues found in 1 source file\n",
    )


def test_calls_of_the_wrong_types_are_errors(tmp_path):
    status, said = mypy(tmp_path, "wrong.py", WRONG)
    # Each wrong line by its number and the error's code, which mypy's versions word alike.
    errors = re.findall(r"^wrong\.py:(\d+): error: .*\[([a-z-]+)\]$", said, re.MULTILINE)
    assert (status, errors) == (1, [("3", "arg-type"), ("4", "arg-type"), ("5", "assignment")])
