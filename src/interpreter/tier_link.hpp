#pragma once

// The interpreter's side of the compiling tier: when to ask for machine code, where the
// module is found, and the table of entry points that compiled functions are run from.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interpreter/baseline_code.hpp"
#include "interpreter/compiler_thread.hpp"
#include "interpreter/compiling_tier.hpp"
#include "interpreter/tier_module.hpp"

enum class Engine : std::uint8_t {
  Interpret,  // the interpreter alone
  Compile,    // every function compiled before it first runs
  Auto,       // hot functions copied into baseline code at once and compiled on a thread of
              // their own while the run goes on
  Baseline,   // every function copied into baseline code when first called, nothing compiled
};

struct EngineOptions {
  Engine engine = Engine::Interpret;
  // Calls of a function after which it is compiled, under Auto.
  std::uint32_t compile_threshold = 1000;
  // The tier's module, where a test names it; else beside the executable, then where it
  // is installed.
  const char* module = nullptr;
};

// What tacit runs a program with: tiering where the build has a tier.
inline EngineOptions default_engine_options() {
#if defined(TACIT_HAS_TIER) || defined(TACIT_HAS_BASELINE)
  return {.engine = Engine::Auto};
#else
  return {.engine = Engine::Interpret};
#endif
}

class TierLink {
 public:
  // `translated` gives the code of a function, translating it first if need be; it is
  // called on the thread of the run only. `uncalled` gives a function that no call names,
  // which the run starts in, or missing_target; it is asked once, for the first batch
  // under Auto.
  TierLink(std::size_t function_count, EngineOptions options, TierTarget target,
           std::function<std::uint32_t()> uncalled,
           std::function<const TranslatedFunction&(std::uint32_t)> translated);
  TierLink(const TierLink&) = delete;
  TierLink& operator=(const TierLink&) = delete;
  ~TierLink();

  // What the dispatch loop does once the calls and jumps back that `code` counts down come
  // to none: under Auto the function is hot.
  void heat_spent(std::uint32_t function) {
    if (counting_) hot(function);
  }
  // Starts the count of a function just translated.
  void translated(const TranslatedFunction& code) const {
    if (counting_) code.heat = initial_heat_;
  }
  // Under Compile, compiles `function` and all it may call before it runs; false when the
  // tier cannot be had, with the reason in `failure`.
  bool compile_now(std::uint32_t function, std::string& failure);

  // The machine code of `function`, once it is ready; null until then.
  NativeCode native(std::uint32_t function) const {
    return entries_ == nullptr ? nullptr : entries_[function].load(std::memory_order_acquire);
  }
  // Runs the machine code of `function`.
  NativeReturn run(std::uint32_t function, NativeCode code, Interpreter& interpreter,
                   ActivationRecord& frame, std::uint64_t at = 0) {
    if (!entered_[function]) [[unlikely]]
      first_entered(function);
    return tier_->run(code, interpreter, frame, at);
  }
  // The batches the tier compiled or refused, then the functions refused before they
  // reached it.
  std::vector<CompiledBatch> statistics() const;
  // For each function that got hot and whose machine code the run then entered, how long
  // that took, in the order they were entered, for --stats.
  std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> entry_delays() const;
  // What the tier makes of `functions`, lowered as one batch, for a listing; nothing is
  // compiled. Null when the tier cannot be had, with the reason in `failure`.
  std::optional<BatchIr> ir(const std::vector<std::uint32_t>& functions, std::string& failure);
  // Whether the tier was loaded, from where, or why not, for --stats.
  TierAvailability availability() const;

 private:
  enum class State : std::uint8_t { Interpreted, Submitted, Refused };

  void hot(std::uint32_t function);
  void first_entered(std::uint32_t function);
  // Copies `function` into baseline code, on the thread of the run: it takes microseconds.
  void copy(std::uint32_t function);
  void make_tables();
  // The functions that `function` may reach by calls and that are not submitted yet, each
  // translated; empty when any of them cannot be compiled, which keeps them all
  // interpreted (compiled code calls only compiled code).
  std::vector<CompileRequest> closure(std::uint32_t function);
  bool load(std::string& failure);
  void account(TierAvailability availability);
  void compile(const std::vector<CompileRequest>& batch);
  void work();
  // Whether the compile of `function`'s closure waits still, counting again meanwhile.
  bool waits(std::uint32_t function, std::chrono::steady_clock::time_point now);
  // Whether `batch`, the closure of `function`, would take longer to compile than the run
  // has lasted; its functions are then not submitted, and `function` counts again.
  bool defer(std::uint32_t function, const std::vector<CompileRequest>& batch,
             std::chrono::steady_clock::time_point now);
  void rearm(std::uint32_t function);
  // Whether a call of `function` from the interpreter runs long enough for its machine
  // code to gain more than entering it costs.
  bool pays_from_interpreter(std::uint32_t function);
  // How many times the loops of `code` went round a call, as far as the run counted
  // its calls and jumps back; none before it was called, or while its first call runs.
  std::optional<std::uint32_t> turns_a_call(const TranslatedFunction& code) const;
  // Takes the parts that wait and are ready, the smallest first, as many of them as make
  // one compile; under `mutex_`.
  std::vector<CompileRequest> next_batch();

  // A part of a closure waiting to be compiled, once what it calls outside it is.
  struct Part {
    std::vector<CompileRequest> requests;
    std::vector<std::uint32_t> needs;
    std::size_t instructions = 0;
  };
  std::vector<Part> parts_of(const std::vector<CompileRequest>& closure) const;
  bool ready(const Part& part) const;

  std::size_t function_count_;
  EngineOptions options_;
  TierTarget target_;
  std::function<std::uint32_t()> uncalled_of_;
  std::optional<std::uint32_t> uncalled_;
  std::function<const TranslatedFunction&(std::uint32_t)> translated_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  // Until when the closure of a function waits, of those whose compile would have taken
  // longer than the run had lasted; on the thread of the run only.
  std::unordered_map<std::uint32_t, std::chrono::steady_clock::time_point> deferred_;
  bool counting_ = false;  // whether calls and jumps back make functions hot
  std::uint32_t initial_heat_ = 0;
  // When each function was asked for, and whether its machine code was entered since;
  // made with `state_`, before any code exists.
  std::unique_ptr<std::chrono::steady_clock::time_point[]> hot_at_;
  std::unique_ptr<bool[]> entered_;
  std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> entry_delays_;
  std::unique_ptr<State[]> state_;
  // Whether the interpreter enters a function's machine code (pays_from_interpreter), set
  // on the thread of the run before its batch waits.
  std::unique_ptr<bool[]> worth_entering_;
  // Whether a function got hot and was found too short to compile, on the thread of the run.
  std::unique_ptr<bool[]> too_short_;
  bool compiler_usable_ = true;  // false once no compiling thread could be had
  std::unique_ptr<std::atomic<NativeCode>[]> entries_;
  std::unique_ptr<std::atomic<NativeCode>[]> loops_;
  // Each function that closure() refused, and why; on the thread of the run only.
  std::vector<CompiledBatch> refusals_;

  // The baseline tier and what it made, on the thread of the run only.
  std::unique_ptr<BaselineTier> baseline_tier_;
  std::unique_ptr<bool[]> copied_;  // whether copy() was asked for the function
  std::vector<CompiledBatch> copies_;

  std::unique_ptr<CompilingTier> tier_;
  std::atomic<bool> loaded_ = false;  // tier_ is set, by whichever thread loaded it

  // The compiling thread and the batches waiting for it.
  CompilerThread worker_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Part> pending_;
  // The functions of the parts taken for a compile, which later parts may call.
  std::vector<bool> taken_;
  // The recursive functions compiled under Auto, each to be compiled again with a level
  // of its recursion inlined once no part waits (EntryPart::Inlined).
  std::deque<CompileRequest> inlining_;
  bool stopping_ = false;
  TierAvailability availability_;
};
