"""Arguments of the wrong type or out of range are refused before anything runs."""

import pytest

tacit = pytest.importorskip("tacit")

PROGRAM = tacit.Program("func main\n. n\n.< n\n.> n\nendfunc\n", name="echo.tac")


@pytest.mark.parametrize(
    "call",
    [
        lambda: tacit.Program(5),
        lambda: tacit.Program("func main\nendfunc\n", name=3),
        lambda: tacit.Program.from_file(3),
        lambda: PROGRAM.run(3),
        lambda: PROGRAM.run(["1"]),
        lambda: PROGRAM.run(max_statements="5"),
        lambda: PROGRAM.run(max_statements=1.5),
        lambda: PROGRAM.run(timeout="1"),
        lambda: PROGRAM.run(b"", 100),
        lambda: tacit.check(None),
    ],
)
def test_a_bad_type_raises_type_error(call):
    with pytest.raises(TypeError):
        call()


@pytest.mark.parametrize(
    "limits, says",
    [
        ({"max_statements": -1}, "max_statements must be from 0 to"),
        ({"max_depth": 1 << 32}, "max_depth must be from 0 to 4294967295"),
        ({"max_output": -5}, "max_output must be from 0 to"),
        ({"max_memory": -1}, "max_memory must be from 0 to"),
        ({"max_memory": 1 << 64}, "max_memory must be from 0 to 9223372036854775807, not 1844"),
        ({"max_statements": -(1 << 70)}, "max_statements must be from 0 to"),
        ({"timeout": -0.5}, "timeout must be a number of seconds"),
        ({"timeout": float("nan")}, "timeout must be a number of seconds"),
        ({"timeout": float("inf")}, "timeout must be a number of seconds"),
    ],
)
def test_a_limit_out_of_range_raises_value_error(limits, says):
    with pytest.raises(ValueError, match=says):
        PROGRAM.run(**limits)


@pytest.mark.parametrize(
    "call",
    [
        lambda: tacit.Program("func main\n.> \udcff\nendfunc\n"),
        lambda: PROGRAM.run("\udcff"),
        lambda: tacit.check("\udcff"),
    ],
)
def test_a_str_without_utf8_raises_unicode_encode_error(call):
    with pytest.raises(UnicodeEncodeError):
        call()


def test_whole_numbers_of_seconds_and_none_are_taken():
    assert PROGRAM.run(b"7", timeout=5, max_statements=None).output == b"7\n"


def test_reprs_read_well():
    assert repr(PROGRAM) == "Program(name='echo.tac')"
    assert repr(PROGRAM.run(b"7")).startswith("Result(status=0, output=b'7\\n', statements=")
    ended = PROGRAM.run(b"7", max_statements=0)
    assert repr(ended).startswith(
        f"Result(status=124, limit='statements', message={ended.message!r}, output=b'', "
    )
    long = tacit.Program("func main\n. x\n: top\n.> x\n?:= top, 1\nendfunc\n").run(max_output=1000)
    assert f"... ({len(long.output)} bytes), statements=" in repr(long)
