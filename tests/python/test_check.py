"""check() finds what tacit-debug --check finds, as data."""

import re

import pytest

from conftest import CHECK_BUGS

tacit = pytest.importorskip("tacit")

# The first line of a finding; the library gives it without the "did you mean" hint after it.
FINDING = re.compile(
    r"^[^:]+:(\d+):(\d+): (error|warning): (.*?)(?:; did you mean '[^']*'\?)? \[-W([a-z-]+)\]$"
)


def expected_findings():
    """The programs of tests/check/bugs with the first line of each finding --check writes
    for them, notes left out: the library gives findings without them."""
    findings = {}
    program = None
    for line in (CHECK_BUGS / "expected").read_text().splitlines():
        if line.startswith("== "):
            program = line.split()[1]
            findings[program] = []
        elif program and (match := FINDING.match(line)):
            row, column, severity, text, kind = match.groups()
            findings[program].append((int(row), int(column), severity, kind, text))
    return findings


EXPECTED = expected_findings()


@pytest.mark.parametrize("program", sorted(EXPECTED))
def test_findings_are_those_of_check(program):
    found = tacit.check((CHECK_BUGS / program).read_bytes())
    assert [(d.line, d.column, d.severity, d.kind, d.text) for d in found] == EXPECTED[program]


def test_a_clean_program_has_no_findings_and_text_may_be_str():
    assert tacit.check("func main\n. x\n= x, 1\n.> x\nendfunc\n") == []


def test_a_diagnostic_reads_well():
    (found,) = tacit.check("func main\n.> x\nendfunc\n")
    assert repr(found) == (
        f"Diagnostic(line={found.line}, column={found.column}, severity='error', "
        f"kind='undeclared', text={found.text!r})"
    )
