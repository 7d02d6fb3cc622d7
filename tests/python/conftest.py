"""What the tests of the module share: the folders of tacit's own cases."""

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
