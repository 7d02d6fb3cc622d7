#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "console/run_console.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "interpreter/interpreter.hpp"
#include "library/limit_ending.hpp"
#include "library/run_meter.hpp"
#include "program/loader.hpp"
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

}  // namespace

// The program as read once: its functions, which every run shares, and what reading it
// wrote (the reader's warnings), which every run's output starts with. A file that could
// not be read has no functions, and `ending` is what each run gives.
struct Program::Loaded {
  std::shared_ptr<const std::vector<Function>> functions;
  std::string read_output;
  std::optional<RunResult> ending;
};

Program::Program(std::shared_ptr<const Loaded> loaded) : loaded_(std::move(loaded)) {}
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;
Program::~Program() = default;

Program Program::from_text(std::string_view text, std::string /*name*/) {
  auto loaded = std::make_shared<Loaded>();
  Output output(loaded->read_output, no_cap);
  std::string errors;
  Output error_output(errors, no_cap);
  Input no_input{std::string_view{}};
  RunConsole console(output, error_output, no_input, end_reported_run);
  loaded->functions = std::make_shared<const std::vector<Function>>(read_functions(text));
  return Program(std::move(loaded));
}

Program Program::from_file(const std::filesystem::path& path) {
  std::string text;
  if (int error = read_program_file(path.string(), text); error != 0) {
    auto loaded = std::make_shared<Loaded>();
    RunResult ending;
    ending.message = compose(Message::CannotOpenProgramFile, {path.string(), std::strerror(error)});
    ending.output = *ending.message + '\n';
    ending.status = message_row(Message::CannotOpenProgramFile).exit_status;
    loaded->ending = std::move(ending);
    return Program(std::move(loaded));
  }
  return from_text(text, path.string());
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
    // Statement by statement, so that the meter sees every one.
    Interpreter interpreter(loaded_->functions, TranslationOptions{.optimize = false},
                            EngineOptions{.engine = Engine::Interpret});
    meter.emplace(limits, interpreter.frames());
    try {
      interpreter.interpret(*meter);
    } catch (const std::bad_alloc&) {
      fail(Message::OutOfMemory);
    }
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
