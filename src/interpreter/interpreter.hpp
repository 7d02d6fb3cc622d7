#pragma once

// The engine: loads a program, translates each function when first called and runs it
// in the dispatch loop, or as the compiling tier's machine code where the tier is loaded.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interpreter/call_stack.hpp"
#include "interpreter/tier_link.hpp"
#include "interpreter/translated_function.hpp"
#include "interpreter/translator.hpp"
#include "program/function.hpp"
#include "program/instruction_set.hpp"

// What an observer of a run offers. With `active` false nothing is called; otherwise:
//   step(function, pc, depth)   before each instruction runs (pc may be the function's
//                               end, past its last statement);
//   entered(callee, depth)      after a call has pushed the callee's frame;
//   left(depth)                 after a return has popped a frame;
//   read(outcome, function, pc) after a read statement has read, with what it found.
struct NoObserver {
  static constexpr bool active = false;
};

class Interpreter {
 public:
  explicit Interpreter(const std::string& program_path, TranslationOptions options = {},
                       EngineOptions engine = {});
  // Runs functions read once already, which other runs may share at the same time.
  Interpreter(std::shared_ptr<const std::vector<Function>> program, TranslationOptions options,
              EngineOptions engine);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Runs main to its end. Returns only when the run ends normally.
  void interpret();
  // The same, telling `observer` of every step (see NoObserver).
  template <class Observer>
  void interpret(Observer& observer);

  // The statement of the top frame's code that the fault being reported met.
  std::uint32_t reported_statement() const { return pc; }
  // The frame on top of the call stack, for an observer to read between steps.
  ActivationRecord& top_frame() { return call_stack.top(); }
  // The frames of the run, for a watcher that looks into them between steps.
  const CallStack& frames() const { return call_stack; }

 private:
  // functions.data(), first in the object: the dispatch loop reads it at every jump back
  // in one short instruction. Through the reference, the longer code moved the loop's
  // handlers enough to make calls 10 % slower.
  const Function* first_function_;
  std::shared_ptr<const std::vector<Function>> program_;

 public:
  // Never changed after loading: translated code points into it.
  const std::vector<Function>& functions;

  // What --stats tells of the compiling tier: a line per batch of compiled functions.
  std::vector<CompiledBatch> tier_statistics() const;
  // And how long after each function got hot the run entered its machine code.
  std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> tier_entry_delays()
      const;
  // What the compiling tier makes of every function of the program, for tacit-debug
  // --listing=ir, under an engine that compiles; null when the tier cannot be had, with
  // the reason in `failure`.
  std::optional<BatchIr> tier_ir(std::string& failure);
  // Whether the run had the tier, from which module, or why not; nothing without one.
  std::optional<TierAvailability> tier_availability() const;

  // The dispatch loop's slow paths, which compiled code shares: it runs on the same call
  // stack, its frame on top, and writes the scalars that a report reads into that frame
  // first. What the dispatch loop can meet, each reported by report_fault in the order of the
  // statement's own work.
  enum class Fault : std::uint8_t {
    Undeclared,  // a fast check failed: which check of the statement comes first
    IndexOutOfRange,
    Division,  // a zero divisor, or a quotient out of range
    MissingLabel,
    InvalidVectorSize,
    OutOfMemory,  // a vector declaration's
    UndefinedFunction,
    CallNotMade,       // an argument that cannot be resolved, or else no room for the frame
    UndeclaredResult,  // a returned value for a call whose result name is undeclared
  };
  // The cold exit of the loop: reports `fault` of the instruction `at`, in the top frame's
  // code.
  [[noreturn]] [[gnu::cold]] void report_fault(Fault fault, const Instruction* at);

  // Queues the params from the instruction `first_param` up to the call at `call` (none
  // when they are the same), then makes the call as the plain statement does: looks the
  // callee up, pushes its frame and binds it the whole queue. The slow path of every
  // call; it reports what stops the call.
  ActivationRecord& call_with_queue(std::uint32_t first_param, std::uint32_t call);
  CallStack& frames() { return call_stack; }

 private:
  // The dispatch loop: runs main's frame and every call it makes, on `call_stack`.
  template <class Observer>
  void interpret_function(const TranslatedFunction& main, Observer& observer);

  // Functions are translated when first called.
  const TranslatedFunction& translate_once(std::uint32_t function) {
    const TranslatedFunction* done = translated_[function].get();
    return done != nullptr ? *done : translate_function(function);
  }
  const TranslatedFunction& translate_function(std::uint32_t function);
  std::uint32_t function_index(const TranslatedFunction& function) const {
    return static_cast<std::uint32_t>(function.source - first_function_);
  }

  // Reports `fault` of `at` unless `holds`: the fast checks of the dispatch loop.
  void require(bool holds, Fault fault, const Instruction* at);
  // The element `index` of `vector` for the instruction `at`, which reports an
  // undeclared vector or an index out of its range.
  std::int64_t& element(const VectorSlot& vector, std::int64_t index, const Instruction* at);
  // Where the jump of `at` goes in `code`; a missing label is reported by the
  // instruction `statement` on from `at` (1 for the jump of a fused pair).
  const Instruction* jump_of(const Instruction* at, const Instruction* code,
                             std::ptrdiff_t statement);
  // a / b and a % b for the instruction `at`, which reports a zero divisor or a quotient
  // out of range.
  std::int64_t quotient(std::int64_t a, std::int64_t b, const Instruction* at);
  std::int64_t remainder(std::int64_t a, std::int64_t b, const Instruction* at);

  // The operations below work on the top frame, where the statement at `pc` runs. They
  // take the long way, through the statement's text.
  const Stmt& running_statement();
  std::int64_t resolve_arg(const Stmt& stmt, OperandIndex operand);
  bool is_declared_scalar(std::uint32_t slot);
  bool is_declared_vector(std::uint32_t slot);
  [[noreturn]] void report_first_fault();
  [[noreturn]] void report_index_out_of_range();
  [[noreturn]] void report_division_fault();
  // Arguments come first: a call resolves them before its frame is pushed.
  [[noreturn]] void report_call_not_made();

  // Under --engine=compile, main and all it may call compiled before the run starts;
  // null under the other engines, or where main stays interpreted.
  NativeCode compiled_main(std::uint32_t main);
  // Main, where no call names it: its frame is the interpreter's first and only one.
  // missing_target where some call names main.
  std::uint32_t uncalled_main() const;

  FunctionIndex function_index_;
  TranslationOptions options_;
  std::vector<std::unique_ptr<TranslatedFunction>> translated_;
  CallStack call_stack;
  // The statement running in the top frame, as an index into its code: set only when a
  // fault is reported.
  std::uint32_t pc = 0;
  EngineOptions engine_;
  // Last, so that it is gone, with the compiling thread, before the code it reads.
  std::unique_ptr<TierLink> tier_link_;
};
