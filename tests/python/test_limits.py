"""Each limit ends a run at its bound, as a Result; the host goes on."""

import pytest

tacit = pytest.importorskip("tacit")

# Counts 1, 2, 3, ... up to its input, writing each: its statements, output and time grow
# with the input.
COUNT = tacit.Program(
    "func main\n. n\n. i\n. c\n.< n\n: top\n+ i, i, 1\n.> i\n< c, i, n\n?:= top, c\nendfunc\n",
    name="count.tac",
)
# Calls itself as deep as its input says.
DEEP = tacit.Program(
    "func main\n. n\n. r\n.< n\nparam n\ncall down, r\nendfunc\n"
    "func down\n. c\n. t\n. r\n== c, $0, 0\n?:= bottom, c\n- t, $0, 1\nparam t\n"
    "call down, r\n: bottom\nret 0\nendfunc\n",
    name="deep.tac",
)
ENDLESS = tacit.Program("func main\n: top\n?:= top, 1\nendfunc\n", name="endless.tac")


def ended_by(result, limit):
    assert (result.status, result.limit) == (124, limit), result
    assert result.message, result
    return result


# The run that reaches the bound exactly ends normally; one short of it ends at the limit.
@pytest.mark.parametrize(
    "program, argument, reached, limit",
    [
        (COUNT, "max_statements", lambda result: result.statements, "statements"),
        (COUNT, "max_output", lambda result: len(result.output), "output"),
        (DEEP, "max_depth", lambda result: result.deepest, "call-depth"),
    ],
)
def test_a_counted_limit_ends_the_run_one_short_of_what_it_needs(program, argument, reached, limit):
    whole = program.run(b"50")
    assert (whole.status, whole.limit, whole.message) == (0, None, None)
    bound = reached(whole)
    assert bound > 0
    assert program.run(b"50", **{argument: bound}).output == whole.output
    cut = ended_by(program.run(b"50", **{argument: bound - 1}), limit)
    # What the run wrote before the limit stays, as far as it went.
    assert whole.output.startswith(cut.output)


def test_counts_follow_the_program():
    shallow, deep = DEEP.run(b"3"), DEEP.run(b"30")
    assert (shallow.calls, shallow.deepest) == (4, 5)
    assert (deep.calls, deep.deepest) == (31, 32)
    assert deep.statements > shallow.statements
    assert COUNT.run(b"1000").statements > COUNT.run(b"10").statements


def vector(elements):
    return tacit.Program(f"func main\n. n\n.[] v, {elements}\n= n, {elements}\n.> n\nendfunc\n")


def test_memory_limit_ends_a_run_that_wants_more():
    assert vector(1000).run(max_memory=1 << 20).output == b"1000\n"
    ended_by(vector(1_000_000).run(max_memory=1 << 20), "memory")


def test_endless_loop_ends_at_its_statement_limit_or_its_time():
    ended_by(ENDLESS.run(max_statements=100_000), "statements")
    ended_by(ENDLESS.run(timeout=0.2), "wall-time")
    # The first limit reached is the one named.
    ended_by(ENDLESS.run(max_statements=1000, timeout=60), "statements")

