"""The type stubs beside the module name what the module has, with the same parameters."""

import ast
import pathlib
import re

import pytest

tacit = pytest.importorskip("tacit")

PACKAGE = pathlib.Path(tacit.__file__).parent
STUBS = ast.parse((PACKAGE / "__init__.pyi").read_text())


def public(names):
    return {name for name in names if not name.startswith("_")}


def stub_parameters(function):
    arguments = function.args
    return [a.arg for a in arguments.posonlyargs + arguments.args + arguments.kwonlyargs]


def bound_parameters(function):
    """Parameter names from the signature pybind11 writes first in a docstring."""
    signature = function.__doc__.splitlines()[0]
    listed = signature[signature.index("(") + 1 : signature.rindex(") ->")]
    return [name for name in re.findall(r"(?:^|, )(\w+):", listed)]


def test_stubs_and_py_typed_stand_beside_the_module():
    assert (PACKAGE / "py.typed").is_file()


def test_every_name_has_a_stub_and_every_stub_a_name():
    stubbed = {
        node.name: node for node in STUBS.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))
    }
    assert public(stubbed) == public(dir(tacit))
    for name, node in stubbed.items():
        bound = getattr(tacit, name)
        if isinstance(node, ast.FunctionDef):
            assert stub_parameters(node) == bound_parameters(bound), name
            continue
        members = {m.name: m for m in node.body if isinstance(m, ast.FunctionDef)}
        assert public(members) == public(vars(bound)), name
        # A class without __init__ in its stubs is made by the module only.
        for member_name, member in members.items():
            bound_member = getattr(bound, member_name)
            if callable(bound_member):
                assert stub_parameters(member) == bound_parameters(bound_member), member_name
