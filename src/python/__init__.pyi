"""Run tacit programs under limits and check them, from Python."""

import os
from typing import Literal

__version__: str

LimitName = Literal["statements", "call-depth", "wall-time", "memory", "output"]

class Result:
    """How one run of a program ended."""

    @property
    def output(self) -> bytes: ...
    @property
    def errors(self) -> bytes: ...
    @property
    def status(self) -> int: ...
    @property
    def message(self) -> str | None: ...
    @property
    def limit(self) -> LimitName | None: ...
    @property
    def statements(self) -> int: ...
    @property
    def calls(self) -> int: ...
    @property
    def deepest(self) -> int: ...

class Program:
    """A program loaded once, to be run many times."""

    def __init__(self, text: str | bytes, name: str = "<program>") -> None: ...
    @staticmethod
    def from_file(path: str | os.PathLike[str]) -> Program: ...
    @property
    def name(self) -> str: ...
    def run(
        self,
        input: str | bytes = b"",
        *,
        max_statements: int | None = None,
        timeout: float | None = None,
        max_depth: int | None = None,
        max_memory: int | None = None,
        max_output: int | None = None,
    ) -> Result: ...

class Diagnostic:
    """One finding of the checker."""

    @property
    def line(self) -> int: ...
    @property
    def column(self) -> int: ...
    @property
    def severity(self) -> Literal["error", "warning"]: ...
    @property
    def kind(self) -> str: ...
    @property
    def text(self) -> str: ...

def check(text: str | bytes) -> list[Diagnostic]: ...
