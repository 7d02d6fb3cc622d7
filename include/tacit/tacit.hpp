#pragma once

// libtacit: load a program once, run it many times, each run on its own input and under
// its own limits, and check programs; a fault or a limit ends the run, never the host.
// Runs of one Program, or of several, may go on at once on different threads.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tacit {

// What may end a run before the program does.
enum class Limit : std::uint8_t {
  Statements,  // statements run
  CallDepth,   // frames on the call stack at once
  WallTime,    // time since the run began
  Memory,      // bytes of vectors and frames the run holds at once
  Output,      // bytes written to the run's output
};
// "statements", "call-depth", "wall-time", "memory", "output".
std::string_view limit_name(Limit limit);

// Unset: no limit of that kind (beyond what tacit itself has). The initialisers let
// `{.statements = 1000}` name only the limits it sets, without a warning.
struct Limits {
  std::optional<std::uint64_t> statements{};
  std::optional<std::uint32_t> call_depth{};
  std::optional<std::chrono::nanoseconds> wall_time{};
  std::optional<std::uint64_t> memory_bytes{};
  std::optional<std::uint64_t> output_bytes{};
};

struct RunResult {
  // Byte for byte what `tacit PROGRAM < input` writes on standard output: the program's
  // values, the reader's warnings, and the report that ended the run, if one did.
  std::string output;
  // What it writes on standard error (nothing for a run that ends normally).
  std::string errors;
  // tacit's exit status; for a run ended by a limit, 124 (as timeout(1) gives).
  int status = 0;
  // The line that ended the run, without its newline: a fault's report as tacit writes it,
  // or the limit's own line, which `output` does not hold ("Statement limit of 1000
  // reached."); none when the program ran to its end. Under an output limit, `output`
  // holds exactly that many bytes.
  std::optional<std::string> message;
  // Which limit ended the run, if one did.
  std::optional<Limit> limit;
  std::uint64_t statements = 0;  // statements run
  std::uint64_t calls = 0;       // calls made
  std::uint32_t deepest = 0;     // the most frames on the call stack at once, main's included
};

class Program {
 public:
  // `name` is how reports and diagnostics name the program's file.
  static Program from_text(std::string_view text, std::string name = "<program>");
  // A file that cannot be read gives a program whose every run reports it as tacit would
  // ("Cannot open program file ...", status 1).
  static Program from_file(const std::filesystem::path& path);

  Program(Program&&) noexcept;
  Program& operator=(Program&&) noexcept;
  ~Program();

  RunResult run(std::string_view input = {}, const Limits& limits = {}) const;
  // The same on what the stream holds: it is read to its end before the run begins, so a
  // run never waits on it (a file, or a pipe whose writer has finished).
  RunResult run(std::istream& input, const Limits& limits = {}) const;

 private:
  struct Loaded;
  explicit Program(std::shared_ptr<const Loaded> loaded);
  std::shared_ptr<const Loaded> loaded_;
};

enum class Severity : std::uint8_t { Error, Warning };

// One finding of the checker, as tacit-debug --check reports it.
struct Diagnostic {
  std::uint32_t line = 0;    // from 1
  std::uint32_t column = 0;  // from 1, in bytes
  Severity severity = Severity::Warning;
  std::string kind;  // the name -W takes: "undeclared", "missing-label", ...
  std::string text;  // the message, as --check words it
};

std::vector<Diagnostic> check(std::string_view text);

}  // namespace tacit
