"""What the tests of the module share: the folders of tacit's own cases, the README's grader."""

import os
import pathlib

import pytest

TESTS = pathlib.Path(__file__).resolve().parent.parent
CASES = TESTS / "e2e" / "cases"
CHECK_BUGS = TESTS / "check" / "bugs"


@pytest.fixture
def tacit_binary():
    """The tacit executable of the same build, which ctest names in TACIT_BINARY."""
    binary = os.environ.get("TACIT_BINARY")
    if not binary:
        pytest.skip("TACIT_BINARY names no tacit executable")
    return binary


def readme_grader():
    """The grader of the README's Python section, as a script."""
    lines = (TESTS.parent / "README.md").read_text().splitlines()
    start = lines.index("    import pathlib, sys, tacit")
    block = []
    for line in lines[start:]:
        if line and not line.startswith("    "):
            break
        block.append(line[4:])
    return "\n".join(block).strip() + "\n"
