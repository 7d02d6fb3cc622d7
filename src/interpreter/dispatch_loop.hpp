#pragma once

// The dispatch loop, a template on what watches it run: the plain run instantiates it
// with NoObserver, and then nothing of the watching is compiled in.
#include <cstdlib>

#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"
#include "interpreter/arithmetic.hpp"
#include "interpreter/power_of_two_division.hpp"
#include "interpreter/interpreter.hpp"

inline void Interpreter::bind_arguments(ActivationRecord& frame,
                                        const std::int64_t* caller_values,
                                        const std::uint8_t* caller_declared) {
  const CompiledFunction& callee = *frame.function;
  std::int64_t* callee_values = CallStack::values(frame);
  std::uint8_t* callee_declared = CallStack::declared(frame);
  GrowableArray<QueuedParam>& params = call_stack.params();
  std::uint32_t first = frame.caller->param_base;
  auto binding = callee.parameter_slots.begin();
  for (std::size_t k = first; k < params.size(); ++k) {
    QueuedParam param = params[k];
    if (!caller_declared[param.slot]) [[unlikely]] {
      const std::uint32_t call = frame.return_pc;
      call_stack.pop();
      pc = call;
      report_unresolvable_argument(param);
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
  frame.param_base = first;
}

// Dispatch: with GNU C++ each handler jumps straight to the next one through a table of
// label addresses, which predicts far better than one shared switch; elsewhere, a switch.
// A checked handler runs on into its unchecked form once its checks pass.
#if defined(__GNUC__) && !defined(TACIT_SWITCH_DISPATCH)
#define THREADED_DISPATCH 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#define HANDLER(op) op_##op
#define DISPATCH goto* dispatch[static_cast<std::size_t>(ip->op)]
#define RUN_ON_INTO
#else
#define THREADED_DISPATCH 0
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-label"
#endif
#define HANDLER(op) \
  case Opcode::op:  \
  op_##op
#define DISPATCH goto next_instruction
#define RUN_ON_INTO [[fallthrough]]
#endif
#define NEXT                                                                        \
  do {                                                                              \
    if constexpr (Observer::active) {                                               \
      observer.step(*function, static_cast<std::uint32_t>(ip - code), call_stack.depth()); \
    }                                                                               \
    DISPATCH;                                                                       \
  } while (false)

template <class Observer>
void Interpreter::interpret_function(const CompiledFunction& main, Observer& observer) {
  // The hot state: the running function's code and the top frame's variables, reloaded
  // from `call_stack` (in `enter`) whenever the top frame changes.
  const CompiledFunction* function = &main;
  const Instruction* code = nullptr;
  const Instruction* ip = nullptr;
  std::int64_t* values = nullptr;
  std::uint8_t* declared = nullptr;
  VectorSlot* vectors = nullptr;
  auto enter = [&](ActivationRecord& top, const CompiledFunction& running) {
    function = &running;
    code = running.code.data();
    values = CallStack::values(top);
    declared = CallStack::declared(top, running);
    vectors = CallStack::vectors(top, running);
  };
  enter(call_stack.top(), main);
  ip = code + main.entry;
  // Back to the caller: discards the top frame and gives the call it returns to.
  auto leave = [&] {
    ActivationRecord& top = call_stack.top();
    const std::uint32_t return_pc = top.return_pc;
    ActivationRecord& caller = *top.caller;
    call_stack.pop(*function);
    enter(caller, *caller.function);
    if constexpr (Observer::active) observer.left(call_stack.depth());
    return return_pc;
  };
  std::int64_t returned = 0;  // the value of a RetValue, on its way to the caller

#if THREADED_DISPATCH
  static constexpr void* dispatch[] = {
      &&op_DeclareScalar, &&op_DeclareVector, &&op_Copy, &&op_LoadElement, &&op_StoreElement,
      &&op_ReadScalar, &&op_WriteScalar, &&op_ReadElement, &&op_WriteElement, &&op_Add,
      &&op_Sub, &&op_Mul, &&op_Div, &&op_Mod, &&op_Less, &&op_LessEqual, &&op_NotEqual,
      &&op_Equal, &&op_GreaterEqual, &&op_Greater, &&op_Or, &&op_And, &&op_Not, &&op_Label,
      &&op_Goto, &&op_CondGoto, &&op_Param, &&op_Call, &&op_Ret, &&op_RetValue, &&op_End,
      &&op_Unsupported, &&op_LessJump, &&op_LessEqualJump, &&op_NotEqualJump, &&op_EqualJump,
      &&op_GreaterEqualJump, &&op_GreaterJump, &&op_ParamsCall, &&op_ParamsCallUnchecked,
      &&op_CopyUnchecked, &&op_LoadElementUnchecked, &&op_StoreElementUnchecked,
      &&op_AddUnchecked, &&op_SubUnchecked, &&op_MulUnchecked, &&op_DivUnchecked,
      &&op_ModUnchecked, &&op_LessUnchecked, &&op_LessEqualUnchecked, &&op_NotEqualUnchecked,
      &&op_EqualUnchecked, &&op_GreaterEqualUnchecked, &&op_GreaterUnchecked,
      &&op_OrUnchecked, &&op_AndUnchecked, &&op_NotUnchecked, &&op_CondGotoUnchecked,
      &&op_RetValueUnchecked, &&op_LessJumpUnchecked, &&op_LessEqualJumpUnchecked, &&op_NotEqualJumpUnchecked,
      &&op_EqualJumpUnchecked, &&op_GreaterEqualJumpUnchecked, &&op_GreaterJumpUnchecked,
      &&op_DivideByPowerOfTwo, &&op_RemainderByPowerOfTwo, &&op_AddThenGoto,
      &&op_SubThenGoto, &&op_MulThenAdd};
  static_assert(std::size(dispatch) == opcode_count);
  NEXT;
#else
  NEXT;
next_instruction:
  switch (ip->op) {
#endif

  HANDLER(DeclareScalar) : values[ip->a] = 0;
  declared[ip->a] = 1;
  ++ip;
  NEXT;

  HANDLER(DeclareVector) : {
    std::int64_t count = function->vector_sizes[ip->b];
    if (count < 0) [[unlikely]] {
      const Stmt& stmt = statement_at(ip - code);
      fail(Message::InvalidVectorSize, {stmt.operand2, stmt.operand1});
    }
    if (!call_stack.declare_vector(ip->a, static_cast<std::uint64_t>(count))) [[unlikely]] {
      fail(Message::OutOfMemory);
    }
    ++ip;
    NEXT;
  }

  HANDLER(Copy) : if (!(declared[ip->b] & declared[ip->a])) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(CopyUnchecked) : values[ip->a] = values[ip->b];
  ++ip;
  NEXT;

  HANDLER(LoadElement) : if (!(declared[ip->c] & declared[ip->a])) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(LoadElementUnchecked) : {
    const VectorSlot& vector = vectors[ip->b];
    if (vector.elements == nullptr) [[unlikely]] goto fault;
    auto i = static_cast<std::uint64_t>(values[ip->c]);
    if (i >= vector.length) [[unlikely]] goto index_fault;
    values[ip->a] = vector.elements[i];
    ++ip;
    NEXT;
  }

  HANDLER(StoreElement) : if (!(declared[ip->c] & declared[ip->b])) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(StoreElementUnchecked) : {
    const VectorSlot& vector = vectors[ip->a];
    if (vector.elements == nullptr) [[unlikely]] goto fault;
    auto i = static_cast<std::uint64_t>(values[ip->b]);
    if (i >= vector.length) [[unlikely]] goto index_fault;
    vector.elements[i] = values[ip->c];
    ++ip;
    NEXT;
  }

  HANDLER(ReadScalar) : if (!declared[ip->a]) [[unlikely]] goto fault;
  standard_input().extract(values[ip->a]);
  ++ip;
  NEXT;

  HANDLER(WriteScalar) : if (!declared[ip->a]) [[unlikely]] goto fault;
  standard_output().write_value(values[ip->a]);
  ++ip;
  NEXT;

  HANDLER(ReadElement) : {
    const VectorSlot& vector = vectors[ip->a];
    if (!(declared[ip->b] & (vector.elements != nullptr))) [[unlikely]] goto fault;
    auto i = static_cast<std::uint64_t>(values[ip->b]);
    if (i >= vector.length) [[unlikely]] goto index_fault;
    standard_input().extract(vector.elements[i]);
    ++ip;
    NEXT;
  }

  HANDLER(WriteElement) : {
    const VectorSlot& vector = vectors[ip->a];
    if (!(declared[ip->b] & (vector.elements != nullptr))) [[unlikely]] goto fault;
    auto i = static_cast<std::uint64_t>(values[ip->b]);
    if (i >= vector.length) [[unlikely]] goto index_fault;
    standard_output().write_value(vector.elements[i]);
    ++ip;
    NEXT;
  }

// The binary family: resolve both operands, check the destination, store. One shape,
// written once.
#define BINARY(op, expression)                                                       \
  HANDLER(op) : if (!(declared[ip->b] & declared[ip->c] & declared[ip->a])) [[unlikely]] { \
    goto fault;                                                                      \
  }                                                                                  \
  RUN_ON_INTO;                                                                       \
  HANDLER(op##Unchecked) : {                                                         \
    const std::int64_t a = values[ip->b];                                            \
    const std::int64_t b = values[ip->c];                                            \
    values[ip->a] = (expression);                                                    \
    ++ip;                                                                            \
    NEXT;                                                                            \
  }

  BINARY(Add, wrapping_add(a, b))
  BINARY(Sub, wrapping_sub(a, b))
  BINARY(Mul, wrapping_mul(a, b))
  BINARY(Div, check_division(a, b) == DivisionCheck::Defined ? a / b : division_fault(a, b))
  BINARY(Mod, check_division(a, b) == DivisionCheck::Defined ? a % b : division_fault(a, b))
  BINARY(Less, a < b)
  BINARY(LessEqual, a <= b)
  BINARY(NotEqual, a != b)
  BINARY(Equal, a == b)
  BINARY(GreaterEqual, a >= b)
  BINARY(Greater, a > b)
  BINARY(Or, (a != 0) | (b != 0))
  BINARY(And, (a != 0) & (b != 0))
#undef BINARY

  HANDLER(DivideByPowerOfTwo) : values[ip->a] = divide_by_power_of_two(values[ip->b], ip->target);
  ++ip;
  NEXT;

  HANDLER(RemainderByPowerOfTwo) :
  values[ip->a] = remainder_by_power_of_two(values[ip->b], ip->target);
  ++ip;
  NEXT;

  HANDLER(Not) : if (!(declared[ip->b] & declared[ip->a])) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(NotUnchecked) : values[ip->a] = values[ip->b] == 0;
  ++ip;
  NEXT;

  HANDLER(Label) : ++ip;
  NEXT;

  HANDLER(Goto) : if (ip->target == missing_target) [[unlikely]] goto label_fault;
  ip = code + ip->target;
  NEXT;

  HANDLER(CondGoto) : if (!declared[ip->b]) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(CondGotoUnchecked) : if (values[ip->b] == 0) {
    ++ip;
    NEXT;
  }
  if (ip->target == missing_target) [[unlikely]] goto label_fault;
  ip = code + ip->target;
  NEXT;

// The jump of a fused pair, which is the pair's second statement: a missing label is
// reported there.
#define JUMP_OF_PAIR                                \
  if (ip->target == missing_target) [[unlikely]] { \
    ++ip;                                           \
    goto label_fault;                               \
  }                                                 \
  ip = code + ip->target;                           \
  NEXT

// A comparison and the conditional jump after it. The comparison's 1 or 0 is stored all
// the same: the program may read it later.
#define COMPARE_AND_JUMP(op, expression)                                             \
  HANDLER(op) : if (!(declared[ip->b] & declared[ip->c] & declared[ip->a])) [[unlikely]] { \
    goto fault;                                                                      \
  }                                                                                  \
  RUN_ON_INTO;                                                                       \
  HANDLER(op##Unchecked) : {                                                         \
    const std::int64_t a = values[ip->b];                                            \
    const std::int64_t b = values[ip->c];                                            \
    const bool taken = (expression);                                                 \
    values[ip->a] = taken;                                                           \
    if (!taken) {                                                                    \
      ip += 2;                                                                       \
      NEXT;                                                                          \
    }                                                                                \
    JUMP_OF_PAIR;                                                                    \
  }

  COMPARE_AND_JUMP(LessJump, a < b)
  COMPARE_AND_JUMP(LessEqualJump, a <= b)
  COMPARE_AND_JUMP(NotEqualJump, a != b)
  COMPARE_AND_JUMP(EqualJump, a == b)
  COMPARE_AND_JUMP(GreaterEqualJump, a >= b)
  COMPARE_AND_JUMP(GreaterJump, a > b)
#undef COMPARE_AND_JUMP

#define ARITHMETIC_THEN_GOTO(op, expression)          \
  HANDLER(op) : {                                     \
    const std::int64_t a = values[ip->b];             \
    const std::int64_t b = values[ip->c];             \
    values[ip->a] = (expression);                     \
    JUMP_OF_PAIR;                                     \
  }

  ARITHMETIC_THEN_GOTO(AddThenGoto, wrapping_add(a, b))
  ARITHMETIC_THEN_GOTO(SubThenGoto, wrapping_sub(a, b))
#undef ARITHMETIC_THEN_GOTO
#undef JUMP_OF_PAIR

  HANDLER(MulThenAdd) :
  values[ip[0].a] = wrapping_mul(values[ip[0].b], values[ip[0].c]);
  values[ip[1].a] = wrapping_add(values[ip[1].b], values[ip[1].c]);
  ip += 2;
  NEXT;

  HANDLER(Param) : *call_stack.params().extend(1) = {ip->a, static_cast<std::uint32_t>(ip - code)};
  ++ip;
  NEXT;

  // The first of the params right before a call: when nothing else is queued and the
  // call can go ahead, it binds the arguments straight from their slots and makes the
  // call. Otherwise it is the plain param it stands for, and the statements after it
  // run one by one, reporting whatever they must.
  HANDLER(ParamsCall) : for (std::uint32_t k = 0; k < ip->b; ++k) {
    if (!declared[ip[k].a]) [[unlikely]] goto op_Param;
  }
  RUN_ON_INTO;
  HANDLER(ParamsCallUnchecked) : {
    const std::uint32_t count = ip->b;
    const Instruction& call = ip[count];
    if (call_stack.params().size() != call_stack.top().param_base ||
        call.target == missing_target) [[unlikely]] {
      goto op_Param;
    }
    const CompiledFunction& callee = compiled(call.target);
    ActivationRecord* frame = call_stack.push(callee, ip->target);
    if (frame == nullptr) [[unlikely]] goto op_Param;
    std::int64_t* callee_values = CallStack::values(*frame);
    std::uint8_t* callee_declared = CallStack::declared(*frame, callee);
    for (auto [number, slot] : callee.parameter_slots) {
      if (number >= count) break;
      callee_values[slot] = values[ip[number].a];
      callee_declared[slot] = 1;
    }
    enter(*frame, callee);
    ip = code + callee.entry;
    if constexpr (Observer::active) observer.entered(callee, call_stack.depth());
    NEXT;
  }

  HANDLER(Call) : {
    if (ip->target == missing_target) [[unlikely]] {
      fail(Message::UndefinedFunction, {statement_at(ip - code).operand1});
    }
    const CompiledFunction& callee = compiled(ip->target);
    auto return_pc = static_cast<std::uint32_t>(ip - code);
    ActivationRecord* frame = call_stack.push(callee, return_pc);
    if (frame == nullptr) [[unlikely]] {
      pc = return_pc;
      report_call_stack_overflow();
    }
    bind_arguments(*frame, values, declared);
    enter(*frame, callee);
    ip = code + callee.entry;
    if constexpr (Observer::active) observer.entered(callee, call_stack.depth());
    NEXT;
  }

  HANDLER(RetValue) : if (!declared[ip->a]) [[unlikely]] goto fault;
  RUN_ON_INTO;
  HANDLER(RetValueUnchecked) : returned = values[ip->a];
  if (call_stack.top().caller == nullptr) return;
  {
    const std::uint32_t return_pc = leave();
    ip = code + return_pc;
  }
  if (declared[ip->b]) {
    values[ip->b] = returned;
  } else if (ip->c == 0) [[unlikely]] {
    // A call without a result name discards the value quietly.
    fail(Message::UndeclaredVariable, {statement_at(ip - code).operand2});
  }
  ++ip;
  NEXT;

  HANDLER(Ret) :
  HANDLER(End) : if (call_stack.top().caller == nullptr) return;
  {
    const std::uint32_t return_pc = leave();
    ip = code + return_pc + 1;
  }
  NEXT;

  HANDLER(Unsupported) : warn(Message::UnsupportedStatementType);
  ++ip;
  NEXT;

#if !THREADED_DISPATCH
  }
#endif

fault:
  pc = static_cast<std::uint32_t>(ip - code);
  report_first_fault();
index_fault:
  pc = static_cast<std::uint32_t>(ip - code);
  report_index_out_of_range();
label_fault:
  fail(Message::LabelNotFound, {statement_at(ip - code).operand1});
}

#undef HANDLER
#undef DISPATCH
#undef NEXT
#undef RUN_ON_INTO
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#undef THREADED_DISPATCH

template <class Observer>
void Interpreter::interpret(Observer& observer) {
  auto main = function_index_.find("main");
  if (main == function_index_.end()) fail(Message::UndefinedFunction, {"main"});
  const CompiledFunction& code = compiled(main->second);
  // Only a main of tens of millions of names outgrows the whole call stack.
  if (call_stack.push(code, static_cast<std::uint32_t>(code.code.size() - 1)) == nullptr) {
    fail(Message::CallStackOverflow);
  }
  interpret_function(code, observer);
}
