#include <istream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "console/run_console.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "library/limit_ending.hpp"
#include "library/program_run.hpp"
#include "library/run_meter.hpp"
#include "tacit/tacit.hpp"

namespace tacit {

namespace {

constexpr std::uint64_t no_cap = std::numeric_limits<std::uint64_t>::max();

// What ends a run where tacit would end the process with a report.
struct RunReported {
  int status;
  std::string message;
};

[[noreturn]] void end_reported_run(const ReportedFault& fault) {
  throw RunReported{fault.exit_status,
                    compose(fault.message, {fault.args.begin(), fault.args.size()})};
}

// The program as read once: its functions, which every run shares, and what reading it
// wrote (the reader's warnings), which every run's output starts with. A program whose
// reading was reported (a file that cannot be read) has no functions, and `ending` is
// what each of its runs gives.
struct ReadProgram {
  LoadedFunctions functions;
  std::string read_output;
  std::optional<RunResult> ending;
};

// Reads the program as `load` does, keeping what it writes.
template <class Load>
ReadProgram read(Load load) {
  ReadProgram program;
  RunResult ending;
  Output output(program.read_output, no_cap);
  Output errors(ending.errors, no_cap);
  Input no_input{std::string_view{}};
  RunConsole console(output, errors, no_input, end_reported_run);
  try {
    program.functions = load();
  } catch (const RunReported& reported) {
    ending.output = std::move(program.read_output);
    ending.status = reported.status;
    ending.message = reported.message;
    program.ending = std::move(ending);
  }
  return program;
}

}  // namespace

struct Program::Loaded : ReadProgram {};

Program::Program(std::shared_ptr<const Loaded> loaded) : loaded_(std::move(loaded)) {}
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;
Program::~Program() = default;

Program Program::from_text(std::string_view text, std::string /*name*/) {
  return Program(std::make_shared<Loaded>(Loaded{read([&] { return load_program_text(text); })}));
}

Program Program::from_file(const std::filesystem::path& path) {
  return Program(
      std::make_shared<Loaded>(Loaded{read([&] { return load_program_file(path.string()); })}));
}

RunResult Program::run(std::istream& input, const Limits& limits) const {
  const std::string bytes(std::istreambuf_iterator<char>(input), {});
  return run(std::string_view(bytes), limits);
}

RunResult Program::run(std::string_view input, const Limits& limits) const {
  if (loaded_->ending) return *loaded_->ending;
  RunResult result;
  result.output = loaded_->read_output;
  Output output(result.output, limits.output_bytes.value_or(no_cap));
  Output errors(result.errors, no_cap);
  Input program_input(input);
  RunConsole console(output, errors, program_input, end_reported_run);
  auto end_at_limit = [&](Limit limit) {
    LimitEnding ending = limit_ending(limit, limits);
    result.limit = limit;
    result.status = ending.status;
    result.message = std::move(ending.message);
  };
  std::optional<RunMeter> meter;
  try {
    // Interpreted, and statement by statement where a limit must stop at a statement.
    const TranslationOptions translation{.optimize = !limits.statements};
    run_program(loaded_->functions, translation, {.engine = Engine::Interpret},
                [&](Interpreter& interpreter) {
                  meter.emplace(limits, interpreter.frames());
                  try {
                    interpreter.interpret(*meter);
                  } catch (const RunReported&) {
                    meter->ended(interpreter.reported_statement());
                    throw;
                  } catch (...) {
                    meter->ended(std::nullopt);
                    throw;
                  }
                  meter->ended(std::nullopt);
                });
  } catch (const RunReported& reported) {
    result.status = reported.status;
    result.message = reported.message;
  } catch (const LimitReached& reached) {
    end_at_limit(reached.limit);
  } catch (const OutputCapReached&) {
    end_at_limit(Limit::Output);
  }
  if (meter) {
    result.statements = meter->statements();
    result.calls = meter->calls();
    result.deepest = meter->deepest();
  }
  return result;
}

}  // namespace tacit
