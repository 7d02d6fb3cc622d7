// The Python module `tacit`: the library's types as they are, with Python's own types for
// their fields. Runs and checks let go of the GIL, so that a thread pool runs them at once.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tacit/tacit.hpp>
#include <utility>
#include <variant>
#include <vector>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// The library keeps the name to itself; a repr shows it.
struct NamedProgram {
  tacit::Program program;
  // Kept as raw bytes, since a path need not be UTF-8; `readable` decodes it whenever Python asks
  // for it.
  std::string name;
};

// Reports and diagnostics quote the program's text, which need not be UTF-8; a str that
// shows a stray byte as \xff can still be printed anywhere, and `output` keeps the bytes.
py::str readable(std::string_view text) {
  // Gives a new reference, which reinterpret_steal below takes over without counting it again.
  // Null means that Python has already set an exception, and error_already_set carries that one
  // on.
  PyObject* decoded =
      PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "backslashreplace");
  if (decoded == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(decoded);
}

std::optional<py::str> readable_or_none(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return readable(*text);
}

// Text arrives as bytes, or as str to be taken in UTF-8.
using Text = std::variant<py::bytes, py::str>;

// Copies the text out of the Python object, so that the result can be used after the GIL is
// released. Call it while the GIL is still held.
std::string bytes_of(const Text& text) {
  if (const auto* bytes = std::get_if<py::bytes>(&text)) return std::string(*bytes);
  Py_ssize_t size = 0;
  // A lone surrogate has no UTF-8: Python's own UnicodeEncodeError says where it stands.
  const char* utf8 = PyUnicode_AsUTF8AndSize(std::get<py::str>(text).ptr(), &size);
  if (utf8 == nullptr) throw py::error_already_set();
  // The buffer belongs to the str object, hence the copy; passing the size keeps text after an
  // embedded NUL.
  return std::string(utf8, static_cast<std::size_t>(size));
}

// Runs Python code, so the caller must hold the GIL.
std::string repr_of(py::handle value) { return py::repr(value).cast<std::string>(); }

// A count of any size is taken, so that one too large is out of range, not of a wrong type.
template <typename Count>
std::optional<Count> count_limit(const std::optional<py::int_>& value, const char* argument) {
  // None means no limit, which differs from 0: zero is in range and is passed on as a limit.
  if (!value) return std::nullopt;
  int overflow = 0;
  const long long given = PyLong_AsLongLongAndOverflow(value->ptr(), &overflow);
  // -1 is also a legitimate value, so only a pending Python exception tells a failed conversion
  // from a given -1.
  if (given == -1 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  // The value passes through a long long, so a 64-bit count is capped at 9223372036854775807; a
  // 32-bit one keeps its own maximum, 4294967295.
  constexpr auto most = std::min<unsigned long long>(std::numeric_limits<Count>::max(),
                                                     std::numeric_limits<long long>::max());
  // An integer such as 2**70 sets `overflow` and returns -1 without an exception. The sign is
  // tested before the cast, which would turn -1 into a huge count. For max_depth, 4294967295
  // passes and 4294967296 raises ValueError.
  if (overflow != 0 || given < 0 || static_cast<unsigned long long>(given) > most) {
    throw py::value_error(std::string(argument) + " must be from 0 to " + std::to_string(most) +
                          ", not " + repr_of(*value));
  }
  return static_cast<Count>(given);
}

std::optional<std::chrono::nanoseconds> time_limit(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  // Well inside what nanoseconds in 64 bits hold (292 years), after rounding.
  constexpr double most = 9e9;
  // Written as a negated range so that NaN is refused too: every comparison with it is false, and
  // `seconds < 0 || seconds > most` would let it through.
  if (!(*seconds >= 0 && *seconds <= most)) {
    throw py::value_error("timeout must be a number of seconds from 0 to 9e9, not " +
                          repr_of(py::float_(*seconds)));
  }
  // 0.25 becomes 250000000 ns. The largest accepted timeout becomes 9e18, below the 64-bit maximum
  // of about 9.22e18.
  return std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(*seconds * 1e9)));
}

// Everything that touches Python objects or may raise a Python exception comes first: the limits
// are checked and the input copied with the GIL held. The program then runs without it, and the
// GIL is taken back on return, before pybind11 turns the result into a Python object.
tacit::RunResult run(const NamedProgram& named, const Text& input,
                     const std::optional<py::int_>& max_statements, std::optional<double> timeout,
                     const std::optional<py::int_>& max_depth,
                     const std::optional<py::int_>& max_memory,
                     const std::optional<py::int_>& max_output) {
  tacit::Limits limits;
  limits.statements = count_limit<std::uint64_t>(max_statements, "max_statements");
  limits.wall_time = time_limit(timeout);
  limits.call_depth = count_limit<std::uint32_t>(max_depth, "max_depth");
  limits.memory_bytes = count_limit<std::uint64_t>(max_memory, "max_memory");
  limits.output_bytes = count_limit<std::uint64_t>(max_output, "max_output");
  const std::string input_bytes = bytes_of(input);
  py::gil_scoped_release released;
  return named.program.run(input_bytes, limits);
}

std::vector<tacit::Diagnostic> check(const Text& text) {
  // The copy must come before the release, as in `run`, because it reads a Python object.
  const std::string text_bytes = bytes_of(text);
  py::gil_scoped_release released;
  return tacit::check(text_bytes);
}

std::string_view severity_name(tacit::Severity severity) {
  return severity == tacit::Severity::Error ? "error" : "warning";
}

// Long output would bury the other fields of a repr; `output` itself is whole.
std::string shown_bytes(const std::string& bytes) {
  constexpr std::size_t shown = 80;
  if (bytes.size() <= shown) return repr_of(py::bytes(bytes));
  // Output of exactly 80 bytes is shown whole; with 81, the first 80 are followed by "... (81
  // bytes)".
  return repr_of(py::bytes(bytes.substr(0, shown))) + "... (" + std::to_string(bytes.size()) +
         " bytes)";
}

// Fields that are absent or empty are left out, except `output`, which is shown even when empty. A
// plain run reads like Result(status=0, output=b'7\n', statements=2, calls=0, deepest=1).
std::string result_repr(const tacit::RunResult& result) {
  std::string shown = "Result(status=" + std::to_string(result.status);
  if (result.limit) shown += ", limit='" + std::string(tacit::limit_name(*result.limit)) + "'";
  // The message goes through repr so that its quotes and line feeds are escaped; a backslash that
  // `readable` put in for a stray byte therefore appears doubled.
  if (result.message) shown += ", message=" + repr_of(readable(*result.message));
  shown += ", output=" + shown_bytes(result.output);
  if (!result.errors.empty()) shown += ", errors=" + shown_bytes(result.errors);
  return shown + ", statements=" + std::to_string(result.statements) +
         ", calls=" + std::to_string(result.calls) + ", deepest=" + std::to_string(result.deepest) +
         ")";
}

std::string diagnostic_repr(const tacit::Diagnostic& diagnostic) {
  return "Diagnostic(line=" + std::to_string(diagnostic.line) +
         ", column=" + std::to_string(diagnostic.column) + ", severity='" +
         std::string(severity_name(diagnostic.severity)) +
         "', kind=" + repr_of(readable(diagnostic.kind)) +
         ", text=" + repr_of(readable(diagnostic.text)) + ")";
}

}  // namespace

// Each class is registered before the functions that return it, so that pybind11 writes the Python
// names into their signatures: Result before Program.run, Diagnostic before `check`.
PYBIND11_MODULE(tacit, module) {
  module.doc() = "Run tacit programs under limits and check them, from Python.";
  module.attr("__version__") = TACIT_VERSION;

  // No constructor is bound, so Python code gets a Result only from a run. The byte fields are
  // wrapped in py::bytes because pybind11 would otherwise decode a std::string as UTF-8 and fail
  // on other bytes.
  py::class_<tacit::RunResult>(module, "Result", "How one run of a program ended.")
      .def_property_readonly(
          "output", [](const tacit::RunResult& result) { return py::bytes(result.output); },
          "What tacit writes on standard output, the report that ended the run included.")
      .def_property_readonly(
          "errors", [](const tacit::RunResult& result) { return py::bytes(result.errors); },
          "What tacit writes on standard error.")
      .def_readonly("status", &tacit::RunResult::status,
                    "tacit's exit status; 124 for a run ended by a limit.")
      .def_property_readonly(
          "message",
          [](const tacit::RunResult& result) { return readable_or_none(result.message); },
          "The line that ended the run, or None when the program ran to its end; a limit's "
          "own line is not in output.")
      .def_property_readonly(
          "limit",
          [](const tacit::RunResult& result) -> std::optional<std::string_view> {
            if (!result.limit) return std::nullopt;
            return tacit::limit_name(*result.limit);
          },
          "The limit that ended the run ('statements', 'call-depth', 'wall-time', 'memory', "
          "'output'), or None.")
      .def_readonly("statements", &tacit::RunResult::statements, "Statements run.")
      .def_readonly("calls", &tacit::RunResult::calls, "Calls made.")
      .def_readonly("deepest", &tacit::RunResult::deepest,
                    "The most frames on the call stack at once, main's included.")
      .def("__repr__", &result_repr);

  py::class_<NamedProgram>(module, "Program", "A program loaded once, to be run many times.")
      .def(py::init([](const Text& text, std::string name) {
             const std::string text_bytes = bytes_of(text);
             // From here on only C++ values are used: `text_bytes` is a copy and `name` was
             // converted by pybind11 before the call. The GIL is back before the new object is
             // handed to Python.
             py::gil_scoped_release released;
             // `name` is copied or read here and moved from only in the next statement, so this
             // order must stay.
             auto program = tacit::Program::from_text(text_bytes, name);
             return NamedProgram{std::move(program), std::move(name)};
           }),
           "text"_a, "name"_a = "<program>", "The program in `text`; reports name its file `name`.")
      .def_static(
          "from_file",
          [](const std::filesystem::path& path) {
            // The path is already a C++ value, so the file can be read without holding up other
            // Python threads.
            py::gil_scoped_release released;
            return NamedProgram{tacit::Program::from_file(path), path.string()};
          },
          "path"_a,
          "The program in the file at `path`. A file that cannot be read gives a program "
          "whose every run reports it, as tacit does.")
      .def_property_readonly(
          "name", [](const NamedProgram& named) { return readable(named.name); },
          "How reports name the program's file.")
      .def("run", &run, "input"_a = py::bytes(), py::kw_only(), "max_statements"_a = py::none(),
           "timeout"_a = py::none(), "max_depth"_a = py::none(), "max_memory"_a = py::none(),
           "max_output"_a = py::none(),
           "Runs the program on `input` (bytes, or str as UTF-8) under the limits given "
           "(None: none of that kind); `timeout` is in seconds.")
      .def("__repr__", [](const NamedProgram& named) {
        return "Program(name=" + repr_of(readable(named.name)) + ")";
      });

  // Like Result, it has no constructor in Python. Severity is given as a string, so the C++ enum
  // needs no binding of its own.
  py::class_<tacit::Diagnostic>(module, "Diagnostic", "One finding of the checker.")
      .def_readonly("line", &tacit::Diagnostic::line, "From 1.")
      .def_readonly("column", &tacit::Diagnostic::column, "From 1, in bytes.")
      .def_property_readonly(
          "severity",
          [](const tacit::Diagnostic& diagnostic) { return severity_name(diagnostic.severity); },
          "'error' or 'warning'.")
      .def_property_readonly(
          "kind", [](const tacit::Diagnostic& diagnostic) { return readable(diagnostic.kind); },
          "The name -W takes: 'undeclared', 'missing-label', ...")
      .def_property_readonly(
          "text", [](const tacit::Diagnostic& diagnostic) { return readable(diagnostic.text); },
          "The message, as tacit-debug --check words it.")
      .def("__repr__", &diagnostic_repr);

  // The vector of findings becomes a Python list, empty when there are none, through the
  // conversions in pybind11/stl.h.
  module.def("check", &check, "text"_a,
             "The checker's findings on a program's text, as tacit-debug --check finds them.");
}
