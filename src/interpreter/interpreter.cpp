#include "interpreter/interpreter.hpp"

#include <cstdlib>

#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"
#include "interpreter/arithmetic.hpp"
#include "program/loader.hpp"

Interpreter::Interpreter(const std::string& program_path, TranslationOptions options)
    : functions(read_functions(read_program_file(program_path))),
      function_index_(index_functions(functions)),
      options_(options),
      compiled_(functions.size()) {}

bool Interpreter::is_immediate(std::string_view operand) {
  for (char c : operand) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

const CompiledFunction& Interpreter::compiled(std::uint32_t function) {
  std::unique_ptr<CompiledFunction>& slot = compiled_[function];
  if (!slot) {
    slot = std::make_unique<CompiledFunction>(
        translate(functions[function], function_index_, options_));
  }
  return *slot;
}

void Interpreter::interpret() {
  auto main = function_index_.find("main");
  if (main == function_index_.end()) fail(Message::UndefinedFunction, {"main"});
  const CompiledFunction& code = compiled(main->second);
  ActivationRecord& frame = call_stack.push(code, static_cast<std::uint32_t>(code.code.size() - 1));
  frame.param_base = 0;
  interpret_function(code);
}

namespace {

bool compare(Opcode op, std::int64_t a, std::int64_t b) {
  switch (op) {
    case Opcode::Less: case Opcode::LessJump: return a < b;
    case Opcode::LessEqual: case Opcode::LessEqualJump: return a <= b;
    case Opcode::NotEqual: case Opcode::NotEqualJump: return a != b;
    case Opcode::Equal: case Opcode::EqualJump: return a == b;
    case Opcode::GreaterEqual: case Opcode::GreaterEqualJump: return a >= b;
    default: return a > b;
  }
}

}  // namespace

void Interpreter::interpret_function(const CompiledFunction& main) {
  // The hot state: the running function's code and the top frame's variables, reloaded
  // from `call_stack` whenever the top frame changes.
  const CompiledFunction* function = &main;
  const Instruction* code = main.code.data();
  const Instruction* ip = code;
  std::int64_t* values = nullptr;
  std::uint8_t* declared = nullptr;
  VectorSlot* vectors = nullptr;
  auto reload = [&] {
    ActivationRecord& top = call_stack.top();
    function = top.function;
    code = function->code.data();
    values = call_stack.values(top);
    declared = call_stack.declared(top);
    vectors = call_stack.vectors(top);
  };
  auto fault = [&]() {
    pc = static_cast<std::uint32_t>(ip - code);
    report_first_fault();
  };
  auto at_pc = [&]() -> const Stmt& {
    pc = static_cast<std::uint32_t>(ip - code);
    return statement_at_pc();
  };
  auto element = [&](std::uint32_t vector, std::uint32_t position) -> std::int64_t& {
    VectorSlot& slot = vectors[vector];
    auto i = static_cast<std::uint64_t>(values[position]);
    if (i >= slot.length) [[unlikely]] {
      const Stmt& stmt = at_pc();
      const std::string& name =
          static_cast<StmtType>(ip->op) == StmtType::LoadElement ? stmt.operand2 : stmt.operand1;
      fail(Message::IndexOutOfRange, {std::to_string(values[position]), name});
    }
    return slot.elements[i];
  };
  // Leaves the top frame; false when it was main's first frame, which ends the run.
  auto leave_frame = [&]() -> bool {
    if (call_stack.depth() == 1) return false;
    std::uint32_t return_pc = call_stack.top().return_pc;
    call_stack.pop();
    reload();
    ip = code + return_pc;
    return true;
  };
  reload();

  for (;;) {
    const Instruction& in = *ip;
    switch (in.op) {
      case Opcode::DeclareScalar:
        values[in.a] = 0;
        declared[in.a] = 1;
        ++ip;
        break;
      case Opcode::DeclareVector: {
        std::int64_t count = function->vector_sizes[in.b];
        if (count < 0) [[unlikely]] {
          const Stmt& stmt = at_pc();
          fail(Message::InvalidVectorSize, {stmt.operand2, stmt.operand1});
        }
        auto length = static_cast<std::uint64_t>(count);
        // calloc leaves fresh pages untouched, so a large vector costs only what is used.
        void* elements = std::calloc(length == 0 ? 1 : length, sizeof(std::int64_t));
        if (elements == nullptr) fail(Message::OutOfMemory);
        std::free(vectors[in.a].elements);
        vectors[in.a] = {static_cast<std::int64_t*>(elements), length};
        ++ip;
        break;
      }
      case Opcode::Copy:
        if (!(declared[in.b] & declared[in.a])) [[unlikely]] fault();
        values[in.a] = values[in.b];
        ++ip;
        break;
      case Opcode::LoadElement:
        if (!(declared[in.c] & declared[in.a] & (vectors[in.b].elements != nullptr))) [[unlikely]] {
          fault();
        }
        values[in.a] = element(in.b, in.c);
        ++ip;
        break;
      case Opcode::StoreElement:
        if (!(declared[in.c] & declared[in.b] & (vectors[in.a].elements != nullptr))) [[unlikely]] {
          fault();
        }
        element(in.a, in.b) = values[in.c];
        ++ip;
        break;
      case Opcode::ReadScalar:
        if (!declared[in.a]) [[unlikely]] fault();
        standard_input().extract(values[in.a]);
        ++ip;
        break;
      case Opcode::WriteScalar:
        if (!declared[in.a]) [[unlikely]] fault();
        standard_output().write_value(values[in.a]);
        ++ip;
        break;
      case Opcode::ReadElement:
        if (!(declared[in.b] & (vectors[in.a].elements != nullptr))) [[unlikely]] fault();
        standard_input().extract(element(in.a, in.b));
        ++ip;
        break;
      case Opcode::WriteElement:
        if (!(declared[in.b] & (vectors[in.a].elements != nullptr))) [[unlikely]] fault();
        standard_output().write_value(element(in.a, in.b));
        ++ip;
        break;
      case Opcode::Add:
      case Opcode::Sub:
      case Opcode::Mul:
      case Opcode::Div:
      case Opcode::Mod:
      case Opcode::Less:
      case Opcode::LessEqual:
      case Opcode::NotEqual:
      case Opcode::Equal:
      case Opcode::GreaterEqual:
      case Opcode::Greater:
      case Opcode::Or:
      case Opcode::And: {
        if (!(declared[in.b] & declared[in.c] & declared[in.a])) [[unlikely]] fault();
        std::int64_t a = values[in.b];
        std::int64_t b = values[in.c];
        std::int64_t result;
        switch (in.op) {
          case Opcode::Add: result = wrapping_add(a, b); break;
          case Opcode::Sub: result = wrapping_sub(a, b); break;
          case Opcode::Mul: result = wrapping_mul(a, b); break;
          case Opcode::Div:
          case Opcode::Mod:
            switch (check_division(a, b)) {
              case DivisionCheck::ByZero: fail(Message::DivisionByZero);
              case DivisionCheck::Overflow: fail(Message::DivisionOverflow);
              case DivisionCheck::Defined: break;
            }
            result = in.op == Opcode::Div ? a / b : a % b;
            break;
          case Opcode::Or: result = (a != 0) | (b != 0); break;
          case Opcode::And: result = (a != 0) & (b != 0); break;
          default: result = compare(in.op, a, b); break;
        }
        values[in.a] = result;
        ++ip;
        break;
      }
      case Opcode::Not:
        if (!(declared[in.b] & declared[in.a])) [[unlikely]] fault();
        values[in.a] = values[in.b] == 0;
        ++ip;
        break;
      case Opcode::Label:
        ++ip;
        break;
      case Opcode::Goto:
        if (in.target == missing_target) [[unlikely]] fail(Message::LabelNotFound, {at_pc().operand1});
        ip = code + in.target;
        break;
      case Opcode::CondGoto:
        if (!declared[in.b]) [[unlikely]] fault();
        if (values[in.b] == 0) {
          ++ip;
        } else {
          if (in.target == missing_target) [[unlikely]] {
            fail(Message::LabelNotFound, {at_pc().operand1});
          }
          ip = code + in.target;
        }
        break;
      case Opcode::LessJump:
      case Opcode::LessEqualJump:
      case Opcode::NotEqualJump:
      case Opcode::EqualJump:
      case Opcode::GreaterEqualJump:
      case Opcode::GreaterJump: {
        if (!(declared[in.b] & declared[in.c] & declared[in.a])) [[unlikely]] fault();
        bool taken = compare(in.op, values[in.b], values[in.c]);
        values[in.a] = taken;
        if (!taken) {
          ip += 2;
        } else {
          if (in.target == missing_target) [[unlikely]] {
            ++ip;
            fail(Message::LabelNotFound, {at_pc().operand1});
          }
          ip = code + in.target;
        }
        break;
      }
      case Opcode::Param:
        *call_stack.params().extend(1) = {in.a, static_cast<std::uint32_t>(ip - code)};
        ++ip;
        break;
      case Opcode::Call: {
        if (in.target == missing_target) [[unlikely]] {
          fail(Message::UndefinedFunction, {at_pc().operand1});
        }
        const CompiledFunction& callee = compiled(in.target);
        if (!call_stack.can_push(callee)) [[unlikely]] {
          pc = static_cast<std::uint32_t>(ip - code);
          report_call_stack_overflow();
        }
        auto return_pc = static_cast<std::uint32_t>(ip - code);
        call_stack.push(callee, return_pc);
        ActivationRecord& caller = call_stack.below_top(1);
        ActivationRecord& frame = call_stack.top();
        const std::int64_t* caller_values = call_stack.values(caller);
        const std::uint8_t* caller_declared = call_stack.declared(caller);
        std::int64_t* callee_values = call_stack.values(frame);
        std::uint8_t* callee_declared = call_stack.declared(frame);
        GrowableArray<QueuedParam>& params = call_stack.params();
        auto binding = callee.parameter_slots.begin();
        for (std::size_t k = caller.param_base; k < params.size(); ++k) {
          QueuedParam param = params[k];
          if (!caller_declared[param.slot]) [[unlikely]] {
            call_stack.pop();
            pc = return_pc;
            report_unresolvable_argument(param);
          }
          std::uint64_t number = k - caller.param_base;
          while (binding != callee.parameter_slots.end() && binding->first < number) ++binding;
          if (binding != callee.parameter_slots.end() && binding->first == number) {
            callee_values[binding->second] = caller_values[param.slot];
            callee_declared[binding->second] = 1;
          }
        }
        params.shrink(caller.param_base);
        frame.param_base = caller.param_base;
        reload();
        ip = code;
        break;
      }
      case Opcode::Ret:
      case Opcode::End:
        if (!leave_frame()) return;
        ++ip;
        break;
      case Opcode::RetValue: {
        if (!declared[in.a]) [[unlikely]] fault();
        std::int64_t value = values[in.a];
        if (!leave_frame()) return;
        const Instruction& call = *ip;
        if (declared[call.b]) {
          values[call.b] = value;
        } else if (call.c == 0) [[unlikely]] {
          fail(Message::UndeclaredVariable, {at_pc().operand2});
        }
        ++ip;
        break;
      }
      case Opcode::Unsupported:
        warn(Message::UnsupportedStatementType);
        ++ip;
        break;
    }
  }
}
