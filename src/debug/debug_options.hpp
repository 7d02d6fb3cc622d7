#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check/program_check.hpp"
#include "interpreter/tier_link.hpp"

inline constexpr std::uint64_t no_step_limit = std::numeric_limits<std::uint64_t>::max();
inline constexpr std::size_t no_depth_limit = std::numeric_limits<std::size_t>::max();

// What --listing writes: the translated code, or the compiling tier's IR (--listing=ir).
enum class ListingKind : std::uint8_t { None, Code, Ir };

// What the command line of tacit-debug asks for.
struct DebugOptions {
  std::string program;
  bool check = false;
  std::vector<std::string> check_files;  // the program file and the operands after it
  CheckSettings check_settings;
  ListingKind listing = ListingKind::None;
  bool trace = false;
  // The functions whose statements are traced; empty: all of them.
  std::vector<std::string> trace_functions;
  std::uint64_t trace_last = 0;  // statements kept to show when the run is cut short
  bool stats = false;
  bool where = false;
  std::optional<std::string> profile;   // "-": standard error
  std::optional<std::string> annotate;  // the program with its line counts; "-" as well
  std::uint64_t step_limit = no_step_limit;
  std::size_t depth_limit = no_depth_limit;
  std::vector<std::string> breakpoints;  // FUNC, FUNC:LINE or LINE each
  bool interactive = false;
  std::optional<std::string> command_file;
  // What runs the program: the interpreter unless --engine says otherwise, and always for
  // the watched runs above.
  EngineOptions engine;
  // How the command line chose the engine: the name given to --engine, if any, and
  // whether it gave --compile-threshold, which implies auto.
  std::string engine_named;
  bool compile_threshold_given = false;

  // Whether the compiling tier runs the program: --engine names it, and no option but
  // --stats watches the run.
  bool runs_tier() const {
    DebugOptions others = *this;
    others.stats = false;
    return engine.engine != Engine::Interpret && !others.observe_run();
  }

  // Whether the run must be watched; without any of these it is the plain run.
  bool observe_run() const {
    return trace || trace_last != 0 || stats || where || profile || annotate ||
           step_limit != no_step_limit || depth_limit != no_depth_limit || !breakpoints.empty();
  }
};

// Reads the command line, GNU style: options before and after the program file, "--"
// ending them. Answers --help and --version itself, and reports a faulty command line,
// ending the process in each case. The options are the rows of a table in the .cpp.
DebugOptions parse_debug_options(int argc, char** argv);
