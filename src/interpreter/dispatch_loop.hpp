#pragma once

// The dispatch loop, a template on what watches it run: the plain run instantiates it
// with NoObserver, and then nothing of the watching is compiled in.
#include <cstdlib>

#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"
#include "interpreter/arithmetic.hpp"
#include "interpreter/direct_call.hpp"
#include "interpreter/interpreter.hpp"
#include "interpreter/mark_tests.hpp"
#include "interpreter/power_of_two_division.hpp"
#include "interpreter/value_operations.hpp"

inline ActivationRecord& Interpreter::call_with_queue(std::uint32_t first_param,
                                                      std::uint32_t call) {
  ActivationRecord& caller = call_stack.top();
  const Instruction* code = caller.function->code.data();
  GrowableArray<QueuedParam>& params = call_stack.params();
  for (std::uint32_t k = first_param; k < call; ++k) *params.extend(1) = {code[k].a, k};
  require(code[call].callee() != missing_target, Fault::UndefinedFunction, code + call);
  const TranslatedFunction& callee = translate_once(code[call].callee());
  ActivationRecord* frame = call_stack.push(callee, call);
  require(frame != nullptr, Fault::CallNotMade, code + call);
  const std::int64_t* caller_values = CallStack::values(caller);
  const std::uint8_t* caller_declared = CallStack::declared(caller);
  std::int64_t* callee_values = CallStack::values(*frame);
  std::uint8_t* callee_declared = CallStack::declared(*frame, callee);
  const std::uint32_t first = caller.param_base;
  auto binding = callee.parameter_slots.begin();
  for (std::size_t k = first; k < params.size(); ++k) {
    QueuedParam param = params[k];
    if (!caller_declared[param.slot]) [[unlikely]] {
      call_stack.pop();
      report_fault(Fault::CallNotMade, code + call);
    }
    // Every argument is resolved; only those the callee names are kept.
    std::uint64_t number = k - first;
    while (binding != callee.parameter_slots.end() && binding->first < number) ++binding;
    if (binding != callee.parameter_slots.end() && binding->first == number) {
      callee_values[binding->second] = caller_values[param.slot];
      callee_declared[binding->second] = 1;
    }
  }
  params.shrink(first);
  frame->param_base = first;
  return *frame;
}

inline void Interpreter::require(bool holds, Fault fault, const Instruction* at) {
  if (!holds) [[unlikely]]
    report_fault(fault, at);
}

inline std::int64_t& Interpreter::element(const VectorSlot& vector, std::int64_t index,
                                          const Instruction* at) {
  require(vector.elements != nullptr, Fault::Undeclared, at);
  const auto i = static_cast<std::uint64_t>(index);
  require(i < vector.length, Fault::IndexOutOfRange, at);
  return vector.elements[i];
}

inline const Instruction* Interpreter::jump_of(const Instruction* at, const Instruction* code,
                                               std::ptrdiff_t statement) {
  require(at->jump_target() != missing_target, Fault::MissingLabel, at + statement);
  return code + at->jump_target();
}

inline std::int64_t Interpreter::quotient(std::int64_t a, std::int64_t b, const Instruction* at) {
  require(check_division(a, b) == DivisionCheck::Defined, Fault::Division, at);
  return a / b;
}

inline std::int64_t Interpreter::remainder(std::int64_t a, std::int64_t b, const Instruction* at) {
  require(check_division(a, b) == DivisionCheck::Defined, Fault::Division, at);
  return a % b;
}

// Whether the marks that `op` tests are all declared in the frame (see mark_tests.hpp).
// The few operands of one instruction are tested without branches; a run of params stops
// at the first one missing.
template <Opcode op>
bool marks_declared(const Instruction* in, const std::uint8_t* declared) {
  constexpr MarkTests tests = mark_tests(op);
  if constexpr (tests.kind == MarkTest::Params) {
    return all_tested_marks(tests, in, [&](std::uint32_t slot) { return declared[slot] != 0; });
  } else {
    unsigned all = ~0U;
    if constexpr (tests.operands[0]) all &= declared[in->a];
    if constexpr (tests.operands[1]) all &= declared[in->b];
    if constexpr (tests.operands[2]) all &= declared[in->c];
    return all != 0;
  }
}

// Dispatch: with GNU C++ each handler jumps straight to the next one through a table of
// label addresses, which predicts far better than one shared switch; elsewhere a switch
// whose cases jump to the same handlers. Both are made from TACIT_OPCODES. A handler is
// `HANDLER(name) { ... }`, and a form with an unchecked twin is `CHECKED(name, twin)`: its
// mark test, made from the table, which then goes to the twin's handler. An opcode without
// either fails to build (its label is used but not defined), and so do a handler without
// its opcode, a handler for a form that has a twin, and a twin that is not the table's. A
// form that is its own twin tests its marks at the top of its handler. Each test stands
// right before its twin: the jump to it is then no jump, and the loop keeps the layout it
// is fast in.
#if defined(__GNUC__)
#pragma GCC diagnostic push
// The watched loop never runs compiled code, so it never jumps to frame_returned.
#pragma GCC diagnostic ignored "-Wunused-label"
#endif
#if defined(__GNUC__) && !defined(TACIT_SWITCH_DISPATCH)
#define TACIT_THREADED_DISPATCH 1
#pragma GCC diagnostic ignored "-Wpedantic"
#define DISPATCH goto* dispatch[static_cast<std::size_t>(ip->op)]
#else
#define TACIT_THREADED_DISPATCH 0
#define DISPATCH goto next_instruction
#endif
#define HANDLER(op)                                                                       \
  static_assert(info(Opcode::op).name == #op, "a handler is named as its opcode");        \
  static_assert(info(Opcode::op).unchecked == Opcode::op,                                 \
                "a form with an unchecked twin has no handler: it runs as its twin once " \
                "its marks pass");                                                        \
  op_##op : if constexpr (mark_tests(Opcode::op).kind != MarkTest::None) {                \
    require(marks_declared<Opcode::op>(ip, declared), Fault::Undeclared, ip);             \
  }
// Where a run of params finds one undeclared, the params and the call run the plain way,
// which reports whatever they must.
#define CHECKED(op, twin)                                                                 \
  static_assert(info(Opcode::op).name == #op, "a mark test is named as its opcode");      \
  static_assert(info(Opcode::op).unchecked == Opcode::twin && Opcode::op != Opcode::twin, \
                "a checked form runs as the unchecked twin its row names");               \
  op_##op : if (!marks_declared<Opcode::op>(ip, declared)) [[unlikely]] {                 \
    if constexpr (mark_tests(Opcode::op).kind == MarkTest::Params) {                      \
      begin_call(call_with_queue(static_cast<std::uint32_t>(ip - code), ip->call_at()));  \
      RESUME;                                                                             \
    } else {                                                                              \
      report_fault(Fault::Undeclared, ip);                                                \
    }                                                                                     \
  }                                                                                       \
  goto op_##twin;
#define NEXT                                                                               \
  do {                                                                                     \
    if constexpr (Observer::active) {                                                      \
      observer.step(*function, static_cast<std::uint32_t>(ip - code), call_stack.depth()); \
    }                                                                                      \
    DISPATCH;                                                                              \
  } while (false)

// A jump back to the instruction `to` counts the function hot; once the compiling tier
// has its loop's entry, the frame goes on as that code to its return.
#define COUNT_JUMP_BACK(to)                                                                     \
  do {                                                                                          \
    ++function->jumps_back;                                                                     \
    if (--function->heat == 0) [[unlikely]]                                                     \
      tier_link_->heat_spent(function_index(*function));                                        \
    if (NativeCode loop = function->loop_entry->load(std::memory_order_acquire)) [[unlikely]] { \
      looped_out =                                                                              \
          tier_link_->run(function_index(*function), loop, *this, call_stack.top(), (to));      \
      goto frame_returned;                                                                      \
    }                                                                                           \
  } while (false)

// A taken jump. One back to an earlier instruction counts the function hot, and once a
// tier has made code of it, the loop goes on as that code from the frame as it stands:
// the compiling tier's to the frame's return, the baseline tier's to an instruction it
// hands back.
#define JUMP(statement)                                         \
  do {                                                          \
    const Instruction* to = jump_of(ip, code, statement);       \
    if constexpr (!Observer::active) {                          \
      if (to <= ip && tier_link_ != nullptr) {                  \
        COUNT_JUMP_BACK(static_cast<std::uint64_t>(to - code)); \
        if (function->baseline_code != nullptr) [[unlikely]] {  \
          ip = to;                                              \
          goto run_baseline;                                    \
        }                                                       \
      }                                                         \
    }                                                           \
    ip = to;                                                    \
  } while (false)

// Where the running function may have changed (a call, a return): on in its baseline
// code, where it has some.
#define RESUME                                                   \
  do {                                                           \
    if constexpr (!Observer::active && baseline_built) {         \
      if (function->baseline_code != nullptr) goto run_baseline; \
    }                                                            \
    NEXT;                                                        \
  } while (false)

template <class Observer>
void Interpreter::interpret_function(const TranslatedFunction& main, Observer& observer) {
  // The hot state: the running function's code and the top frame's variables, reloaded
  // from `call_stack` (in `enter`) whenever the top frame changes.
  const TranslatedFunction* function = &main;
  const Instruction* code = nullptr;
  const Instruction* ip = nullptr;
  std::int64_t* values = nullptr;
  std::uint8_t* declared = nullptr;
  VectorSlot* vectors = nullptr;
  auto enter = [&](ActivationRecord& top, const TranslatedFunction& running) {
    function = &running;
    code = running.code.data();
    values = CallStack::values(top);
    declared = CallStack::declared(top, running);
    vectors = CallStack::vectors(top, running);
  };
  enter(call_stack.top(), main);
  ip = code + main.entry;

  // What a loop finished as machine code returned, for its frame's caller.
  NativeReturn looped_out{};
  // Stores the value a callee returned at the call `ip`, as its result name allows.
  auto take_returned = [&](std::int64_t returned) {
    if (declared[ip->result()]) {
      values[ip->result()] = returned;
    } else {
      // A call without a result name discards the value quietly.
      require(ip->discards_result(), Fault::UndeclaredResult, ip);
    }
  };
  // The tail of every call, once the callee's frame is pushed and its arguments bound. A
  // callee that the tier has compiled runs to its return as machine code. This and leave
  // are always inlined: called from several handlers, GCC would otherwise make them calls
  // once they grow, with the hot state spilled around them.
  auto begin_call = [&](ActivationRecord & frame) __attribute__((always_inline)) {
    const TranslatedFunction& callee = *frame.function;
    if constexpr (!Observer::active) {
      // Both read the callee, which the call has at hand: the tier link is asked only
      // when the count runs out or there is machine code to run.
      if (tier_link_ != nullptr) {
        if (--callee.heat == 0) [[unlikely]]
          tier_link_->heat_spent(code[frame.return_pc].callee());
        if (NativeCode native = callee.native_entry->load(std::memory_order_acquire)) {
          NativeReturn result =
              tier_link_->run(code[frame.return_pc].callee(), native, *this, frame);
          call_stack.pop(callee);
          ip = code + frame.return_pc;
          if (result.has_value != 0) take_returned(result.value);
          ++ip;
          return;
        }
      }
    }
    enter(frame, callee);
    ip = code + callee.entry;
    if constexpr (Observer::active) observer.entered(callee, call_stack.depth());
  };
  // Back to the caller: discards the top frame and gives the call it returns to.
  auto leave = [&]() __attribute__((always_inline)) {
    ActivationRecord& top = call_stack.top();
    const std::uint32_t return_pc = top.return_pc;
    ActivationRecord& caller = *top.caller;
    call_stack.pop(*function);
    enter(caller, *caller.function);
    if constexpr (Observer::active) observer.left(call_stack.depth());
    return code + return_pc;
  };
#if TACIT_THREADED_DISPATCH
  static constexpr void* dispatch[] = {
#define TACIT_HANDLER_ADDRESS(name, a, b, c, t, unchecked, with_jump) &&op_##name,
      TACIT_OPCODES(TACIT_HANDLER_ADDRESS)
#undef TACIT_HANDLER_ADDRESS
  };
  NEXT;
#else
  NEXT;
next_instruction:
  switch (ip->op) {
#define TACIT_HANDLER_CASE(name, a, b, c, t, unchecked, with_jump) \
  case Opcode::name:                                               \
    goto op_##name;
    TACIT_OPCODES(TACIT_HANDLER_CASE)
#undef TACIT_HANDLER_CASE
  }
#endif

  // The handlers, in the order of the list.

  HANDLER(DeclareScalar) {
    values[ip->a] = 0;
    declared[ip->a] = 1;
    ++ip;
    NEXT;
  }

  HANDLER(DeclareVector) {
    std::int64_t count = function->vector_sizes[ip->size_index()];
    require(count >= 0, Fault::InvalidVectorSize, ip);
    require(call_stack.declare_vector(ip->a, static_cast<std::uint64_t>(count)), Fault::OutOfMemory,
            ip);
    ++ip;
    NEXT;
  }

  CHECKED(Copy, CopyUnchecked)
  HANDLER(CopyUnchecked) {
    values[ip->a] = values[ip->b];
    ++ip;
    NEXT;
  }

  CHECKED(LoadElement, LoadElementUnchecked)
  HANDLER(LoadElementUnchecked) {
    values[ip->a] = element(vectors[ip->b], values[ip->c], ip);
    ++ip;
    NEXT;
  }

  CHECKED(StoreElement, StoreElementUnchecked)
  HANDLER(StoreElementUnchecked) {
    element(vectors[ip->a], values[ip->b], ip) = values[ip->c];
    ++ip;
    NEXT;
  }

  HANDLER(ReadScalar) {
    const ReadOutcome outcome = standard_input().extract(values[ip->a]);
    if constexpr (Observer::active) observer.read(outcome, *function, ip - code);
    ++ip;
    NEXT;
  }

  HANDLER(WriteScalar) {
    standard_output().write_value(values[ip->a]);
    ++ip;
    NEXT;
  }

  HANDLER(ReadElement) {
    const ReadOutcome outcome =
        standard_input().extract(element(vectors[ip->a], values[ip->b], ip));
    if constexpr (Observer::active) observer.read(outcome, *function, ip - code);
    ++ip;
    NEXT;
  }

  HANDLER(WriteElement) {
    standard_output().write_value(element(vectors[ip->a], values[ip->b], ip));
    ++ip;
    NEXT;
  }

// The binary family: both operands read, the destination stored. One shape, written
// once.
#define BINARY(op, expression)            \
  CHECKED(op, op##Unchecked)              \
  HANDLER(op##Unchecked) {                \
    const std::int64_t a = values[ip->b]; \
    const std::int64_t b = values[ip->c]; \
    values[ip->a] = (expression);         \
    ++ip;                                 \
    NEXT;                                 \
  }

  TACIT_WRAPPING_OPERATIONS(BINARY)
  BINARY(Div, quotient(a, b, ip))
  BINARY(Mod, remainder(a, b, ip))
// The comparisons, each as a binary form and fused with the jump after it.
#define BINARY_COMPARISON(op, comparison) BINARY(op, a comparison b)
  TACIT_COMPARISONS(BINARY_COMPARISON)
#undef BINARY_COMPARISON
  TACIT_LOGICAL_OPERATIONS(BINARY)
#undef BINARY

  HANDLER(DivideByPowerOfTwo) {
    values[ip->a] = divide_by_power_of_two(values[ip->b], ip->shift());
    ++ip;
    NEXT;
  }

  HANDLER(RemainderByPowerOfTwo) {
    values[ip->a] = remainder_by_power_of_two(values[ip->b], ip->shift());
    ++ip;
    NEXT;
  }

  CHECKED(Not, NotUnchecked)
  HANDLER(NotUnchecked) {
    values[ip->a] = values[ip->b] == 0;
    ++ip;
    NEXT;
  }

  HANDLER(Label) {
    ++ip;
    NEXT;
  }

  HANDLER(Goto) {
    JUMP(0);
    NEXT;
  }

  CHECKED(CondGoto, CondGotoUnchecked)
  HANDLER(CondGotoUnchecked) {
    if (values[ip->b] == 0) {
      ++ip;
    } else {
      JUMP(0);
    }
    NEXT;
  }

// A comparison and the conditional jump after it. The comparison's 1 or 0 is stored all
// the same: the program may read it later.
#define COMPARE_AND_JUMP(op, expression)  \
  CHECKED(op, op##Unchecked)              \
  HANDLER(op##Unchecked) {                \
    const std::int64_t a = values[ip->b]; \
    const std::int64_t b = values[ip->c]; \
    const bool taken = (expression);      \
    values[ip->a] = taken;                \
    if (taken) {                          \
      JUMP(1);                            \
    } else {                              \
      ip += 2;                            \
    }                                     \
    NEXT;                                 \
  }

#define COMPARISON_AND_JUMP(op, comparison) COMPARE_AND_JUMP(op##Jump, a comparison b)
  TACIT_COMPARISONS(COMPARISON_AND_JUMP)
#undef COMPARISON_AND_JUMP
#undef COMPARE_AND_JUMP

#define ARITHMETIC_THEN_GOTO(op, expression) \
  HANDLER(op) {                              \
    const std::int64_t a = values[ip->b];    \
    const std::int64_t b = values[ip->c];    \
    values[ip->a] = (expression);            \
    JUMP(1);                                 \
    NEXT;                                    \
  }

  ARITHMETIC_THEN_GOTO(AddThenGoto, wrapping_add(a, b))
  ARITHMETIC_THEN_GOTO(SubThenGoto, wrapping_sub(a, b))
#undef ARITHMETIC_THEN_GOTO

  HANDLER(MulThenAdd) {
    values[ip[0].a] = wrapping_mul(values[ip[0].b], values[ip[0].c]);
    values[ip[1].a] = wrapping_add(values[ip[1].b], values[ip[1].c]);
    ip += 2;
    NEXT;
  }

  HANDLER(Param) {
    *call_stack.params().extend(1) = {ip->a, static_cast<std::uint32_t>(ip - code)};
    ++ip;
    NEXT;
  }

  // The first of the params right before a call. When its arguments are declared (see
  // its mark test), nothing else is queued and the frame has room, it binds them straight
  // from their slots; otherwise the params and the call run the plain way.
  CHECKED(ParamsCall, ParamsCallUnchecked)
  HANDLER(ParamsCallUnchecked) {
    const Instruction& call = code[ip->call_at()];
    ActivationRecord* frame = nullptr;
    if (call.callee() != missing_target) [[likely]] {
      frame = push_direct_call(call_stack, translate_once(call.callee()), ip->call_at(), ip,
                               ip->param_count(), values);
    }
    if (frame == nullptr) [[unlikely]] {
      frame = &call_with_queue(static_cast<std::uint32_t>(ip - code), ip->call_at());
    }
    begin_call(*frame);
    RESUME;
  }

  HANDLER(Call) {
    const auto at = static_cast<std::uint32_t>(ip - code);
    begin_call(call_with_queue(at, at));
    RESUME;
  }

  CHECKED(RetValue, RetValueUnchecked)
  HANDLER(RetValueUnchecked) {
    const std::int64_t returned = values[ip->a];
    if (call_stack.top().caller == nullptr) return;
    ip = leave();
    take_returned(returned);
    ++ip;
    RESUME;
  }

  HANDLER(Ret)
  HANDLER(End) {
    if (call_stack.top().caller == nullptr) return;
    ip = leave() + 1;
    RESUME;
  }

  HANDLER(Unsupported) {
    warn(Message::UnsupportedStatementType);
    ++ip;
    NEXT;
  }

  // A loop ran on as machine code to its frame's return: the return of that frame.
frame_returned:
  if (call_stack.top().caller == nullptr) return;
  ip = leave();
  if (looped_out.has_value != 0) take_returned(looped_out.value);
  ++ip;
  RESUME;

  // Baseline code runs the frame on from `ip` and hands back the instruction the loop
  // goes on with, or a jump back it took, which is counted as the loop counts its own.
run_baseline:
  if constexpr (!Observer::active && baseline_built) {
    const std::uint32_t out =
        function->baseline_code(values, declared, vectors, static_cast<std::uint32_t>(ip - code));
    // Its calls and returns may have left another frame on top, which `out` is of.
    enter(call_stack.top(), *call_stack.top().function);
    ip = code + (out & ~baseline_jumped_back);
    if ((out & baseline_jumped_back) != 0) {
      COUNT_JUMP_BACK(out & ~baseline_jumped_back);
      goto run_baseline;
    }
  }
  DISPATCH;
}

#undef HANDLER
#undef CHECKED
#undef DISPATCH
#undef NEXT
#undef JUMP
#undef COUNT_JUMP_BACK
#undef RESUME
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#undef TACIT_THREADED_DISPATCH

template <class Observer>
void Interpreter::interpret(Observer& observer) {
  auto main = function_index_.find("main");
  if (main == function_index_.end()) fail(Message::UndefinedFunction, {"main"});
  const TranslatedFunction& code = translate_once(main->second);
  // Only a main of tens of millions of names outgrows the whole call stack.
  ActivationRecord* frame = call_stack.push(code, static_cast<std::uint32_t>(code.code.size() - 1));
  if (frame == nullptr) fail(Message::CallStackOverflow);
  if constexpr (!Observer::active) {
    if (NativeCode native = compiled_main(main->second)) {
      tier_link_->run(main->second, native, *this, *frame);
      return;
    }
  }
  interpret_function(code, observer);
}
