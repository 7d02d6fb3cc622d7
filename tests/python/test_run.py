"""Runs give what tacit gives: its output, report and exit status, byte for byte."""

import subprocess

import pytest

from conftest import CASES

tacit = pytest.importorskip("tacit")

# Values read and written, input read to its end, a fault's report, reports quoting a tab
# and a NUL byte, the reader's warnings before the values, and a million frames deep.
CASE_NAMES = [
    "programs/factorial",
    "programs/sort_numbers",
    "programs/gcd_until_end_of_input",
    "arith/division_by_zero",
    "errors/copy_operand_with_tab",
    "reader/nul_and_high_bytes_in_names",
    "reader/unrecognised_lines",
    "calls/deep_recursion_million",
]


def case_file(case, name, default):
    path = case / name
    return path.read_bytes() if path.exists() else default


@pytest.mark.parametrize("name", CASE_NAMES)
def test_a_run_gives_the_case_expected_output_and_status(name, monkeypatch):
    case = CASES / name
    # Reports name the program as run_case.sh passes it, from inside the case's folder.
    monkeypatch.chdir(case)
    result = tacit.Program.from_file("program.tac").run(case_file(case, "input", b""))
    expected = (case / "expected").read_bytes()
    status = int(case_file(case, "status", b"0"))
    assert (result.output, result.status) == (expected, status)
    assert result.limit is None
    if status == 0:
        assert result.message is None
    else:
        assert result.message == expected.splitlines()[-1].decode()


def test_one_program_runs_again_and_again_each_on_its_own_input():
    program = tacit.Program((CASES / "programs/factorial/program.tac").read_bytes())
    # The case's program reads nothing: make one that does, as a grader's would.
    echo = tacit.Program("func main\n. n\n.< n\n+ n, n, n\n.> n\nendfunc\n")
    for n in (1, 20, -3, 0, 7):
        assert echo.run(f"{n}\n").output == f"{2 * n}\n".encode()
        assert program.run().output == (CASES / "programs/factorial/expected").read_bytes()


@pytest.mark.parametrize(
    "text, input, output",
    [
        # The same program and input, as str and as bytes.
        ("func main\n. n\n.< n\n.> n\nendfunc\n", "42\n", b"42\n"),
        (b"func main\n. n\n.< n\n.> n\nendfunc\n", b"42\n", b"42\n"),
        # A str is taken in UTF-8, and the report quotes the name's bytes.
        ("func main\n.> \u00e9\nendfunc\n", "", b"Use of undeclared variable \xc3\xa9\n"),
    ],
)
def test_text_and_input_as_str_or_bytes(text, input, output):
    assert tacit.Program(text).run(input).output == output


def test_a_report_that_is_no_utf8_keeps_its_bytes_in_output_and_reads_as_escapes():
    result = tacit.Program(b"func main\n.> x\xff\nendfunc\n").run()
    assert result.output == b"Use of undeclared variable x\xff\n"
    assert result.message == "Use of undeclared variable x\\xff"


def test_a_missing_file_gives_the_report_tacit_gives(tacit_binary, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    ran = subprocess.run([tacit_binary, "missing.tac"], capture_output=True, check=False)
    result = tacit.Program.from_file("missing.tac").run()
    assert (result.output, result.errors, result.status) == (ran.stdout, ran.stderr, ran.returncode)
    assert result.status != 0 and result.message
    assert repr(tacit.Program.from_file(tmp_path / "missing.tac")) == (
        f"Program(name={str(tmp_path / 'missing.tac')!r})"
    )
