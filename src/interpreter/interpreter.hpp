#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/call_stack.hpp"
#include "interpreter/compiled_function.hpp"
#include "interpreter/translator.hpp"
#include "program/function.hpp"
#include "program/instruction_set.hpp"

// What an observer of a run offers. With `active` false nothing is called; otherwise:
//   step(function, pc, depth)   before each instruction runs (pc may be the function's
//                               end, past its last statement);
//   entered(callee, depth)      after a call has pushed the callee's frame;
//   left(depth)                 after a return has popped a frame.
struct NoObserver {
  static constexpr bool active = false;
};

class Interpreter {
 public:
  explicit Interpreter(const std::string& program_path, TranslationOptions options = {});
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Runs main to its end. Returns only when the run ends normally.
  void interpret();
  // The same, telling `observer` of every step (see NoObserver).
  template <class Observer>
  void interpret(Observer& observer);

  static bool is_immediate(std::string_view operand);

  // The frame on top of the call stack, for an observer to read between steps.
  ActivationRecord& top_frame() { return call_stack.top(); }

  // Never changed after loading: translated code points into it.
  const std::vector<Function> functions;

 private:
  // The dispatch loop: runs main's frame and every call it makes, on `call_stack`.
  template <class Observer>
  void interpret_function(const CompiledFunction& main, Observer& observer);

  // Functions are translated when first called.
  const CompiledFunction& compiled(std::uint32_t function) {
    const CompiledFunction* done = compiled_[function].get();
    return done != nullptr ? *done : translate_function(function);
  }
  const CompiledFunction& translate_function(std::uint32_t function);

  // The operations below work on the top frame, where the statement at `pc` runs. They
  // take the long way, through the statement's text; the dispatch loop calls them only
  // once its fast checks have found a fault, to report the first one in order.
  std::int64_t resolve_arg(const Stmt& stmt, OperandIndex operand);
  bool is_declared_scalar(std::uint32_t slot);
  bool is_declared_vector(std::uint32_t slot);
  [[noreturn]] void report_first_fault();
  [[noreturn]] void report_unresolvable_argument(QueuedParam param);
  // Arguments come first: a call resolves them before its frame is pushed.
  [[noreturn]] void report_call_stack_overflow();

  [[noreturn]] void report_index_out_of_range();
  [[noreturn]] std::int64_t division_fault(std::int64_t a, std::int64_t b);

  // Binds the queued arguments of the caller, now just below the top, in the callee's
  // new frame.
  void bind_arguments(ActivationRecord& frame, const std::int64_t* caller_values,
                      const std::uint8_t* caller_declared);

  const Stmt& statement_at_pc();
  const Stmt& statement_at(std::ptrdiff_t index) {
    pc = static_cast<std::uint32_t>(index);
    return statement_at_pc();
  }

  FunctionIndex function_index_;
  TranslationOptions options_;
  std::vector<std::unique_ptr<CompiledFunction>> compiled_;
  CallStack call_stack;
  // The statement running in the top frame, as an index into its code. Kept up to date
  // only where something may be reported.
  std::uint32_t pc = 0;
};
