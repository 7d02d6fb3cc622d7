// The whole interpreter on any bytes: the program text up to the first 0xFF byte, which
// no program needs, and standard input after it. Every run must end normally, in one of
// tacit's reports, or when its statement budget is spent. Each input runs with the fused
// translation and statement by statement, and the two must write the same; a program
// that ends within the budget runs once more as tacit runs it, with no observer, and
// where the compiling tier is built, compiled and tiered as well.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/input.hpp"
#include "console/messages.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "interpreter/interpreter.hpp"

extern "C" const char* __asan_default_options() {
  // tacit reports a vector it cannot have as "Out of memory", so a failed allocation must
  // come back to it. One above 1 GiB fails, as under a memory limit, before the fuzzer
  // would take the size for a fault of its own. The tier's module brings LLVM's dynamic
  // thread-locals, whose ranges the leak check misreads on this glibc: its tracer then
  // crashes at exit, after every input passed, unless it leaves those ranges alone.
  return "allocator_may_return_null=1:max_allocation_size_mb=1024:intercept_tls_get_addr=0";
}

namespace {

// A report that would end the process, raised instead so that the fuzzer goes on: the
// interpreter unwinds and frees what it held, which the leak checker verifies.
struct FatalReport {};
struct BudgetSpent {};

// The largest vector the sanitizer allocates, as set above; a larger one fails at once.
constexpr std::int64_t largest_vector = (std::int64_t{1024} << 20) / sizeof(std::int64_t);
// Elements in a page of memory.
constexpr std::int64_t page_elements = 4096 / sizeof(std::int64_t);

// Ends endless loops and recursions. A vector declaration costs a step more for each page
// it asks for: the sanitizer spends time on every page of a block it frees, so a loop that
// declares a large vector again and again would otherwise pass for a hang.
struct StatementBudget {
  static constexpr bool active = true;
  std::size_t remaining;
  void step(const TranslatedFunction& function, std::uint32_t pc, std::size_t) {
    std::size_t cost = 1;
    const Instruction& in = function.code[pc];
    if (in.op == Opcode::DeclareVector) {
      std::int64_t elements = function.vector_sizes[in.b];
      if (elements > 0 && elements <= largest_vector) {
        cost += static_cast<std::size_t>(elements / page_elements);
      }
    }
    if (cost > remaining) throw BudgetSpent{};
    remaining -= cost;
  }
  void entered(const TranslatedFunction&, std::size_t) {}
  void left(std::size_t) {}
  void read(ReadOutcome, const TranslatedFunction&, std::ptrdiff_t) {}
};

// Far more than any corpus program needs, few enough that a run takes milliseconds.
constexpr std::size_t statement_budget = 1 << 14;

// A file in memory, standing for the program file, standard input or standard output.
class MemoryFile {
 public:
  // At descriptor `at` when one is given.
  explicit MemoryFile(int at = -1) : fd_(::memfd_create("tacit-fuzz", 0)) {
    if (fd_ < 0) std::abort();
    if (at >= 0) {
      if (::dup2(fd_, at) != at) std::abort();
      ::close(fd_);
      fd_ = at;
    }
  }

  void replace(std::string_view bytes) {
    auto size = static_cast<ssize_t>(bytes.size());
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, bytes.data(), bytes.size(), 0) != size ||
        ::lseek(fd_, 0, SEEK_SET) != 0) {
      std::abort();
    }
  }

  std::string contents() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) std::abort();
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (::pread(fd_, bytes.data(), bytes.size(), 0) != status.st_size) std::abort();
    return bytes;
  }

  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

std::optional<MemoryFile> program;
std::optional<MemoryFile> input;
std::optional<MemoryFile> output;

struct Outcome {
  std::string output;
  bool finished;  // false when the budget stopped the run
};

// Without a budget only for a program seen to end within it: that run is the one tacit
// itself makes.
Outcome run(std::string_view input_bytes, TranslationOptions options, bool budgeted,
            EngineOptions engine = {}) {
  input->replace(input_bytes);
  // What the previous run left in the input buffer is not this run's.
  static std::array<char, 65536> buffer;
  Input fresh(STDIN_FILENO, buffer);
  Input* const before = replace_standard_input(&fresh);
  output->replace({});
  bool finished = true;
  try {
    Interpreter interpreter(program->path(), options, engine);
    if (budgeted) {
      StatementBudget budget{statement_budget};
      interpreter.interpret(budget);
    } else {
      interpreter.interpret();
    }
  } catch (const FatalReport&) {
  } catch (const BudgetSpent&) {
    finished = false;
  }
  replace_standard_input(before);
  return {output->contents(), finished};
}

// Output comes in whole lines, so a run stopped early wrote a beginning of what the
// other wrote, and a run that finished wrote all of it.
bool agree(const Outcome& a, const Outcome& b) {
  const Outcome& shorter = a.output.size() <= b.output.size() ? a : b;
  const Outcome& longer = &shorter == &a ? b : a;
  return longer.output.starts_with(shorter.output) &&
         (!shorter.finished || shorter.output.size() == longer.output.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program.emplace();
  input.emplace(STDIN_FILENO);
  output.emplace(STDOUT_FILENO);
  set_fatal_report_hook([](const ReportedFault&) { throw FatalReport{}; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t split = bytes.find('\xff');
  program->replace(bytes.substr(0, split));
  std::string_view input_bytes = split == std::string_view::npos ? "" : bytes.substr(split + 1);
  Outcome fused = run(input_bytes, {.optimize = true}, true);
  Outcome plain = run(input_bytes, {.optimize = false}, true);
  if (!agree(fused, plain)) std::abort();
  if (!fused.finished) return 0;
  if (run(input_bytes, {}, false).output != fused.output) std::abort();
#ifdef TACIT_HAS_BASELINE
  // In baseline code, each function from its first call, it writes the same.
  if (run(input_bytes, {}, false, {.engine = Engine::Baseline}).output != fused.output) {
    std::abort();
  }
#endif
#ifdef TACIT_TIER_MODULE_PATH
  // Compiled code counts no statements: only a run seen to end within the budget is
  // compiled, and then it ends as well. Compiled before it starts, and tiered with every
  // function hot at its first call, it writes the same.
  for (Engine engine : {Engine::Compile, Engine::Auto}) {
    EngineOptions tier{.engine = engine, .compile_threshold = 1, .module = TACIT_TIER_MODULE_PATH};
    if (run(input_bytes, {}, false, tier).output != fused.output) std::abort();
  }
#endif
  return 0;
}
