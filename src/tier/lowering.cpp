#include "tier/lowering.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Intrinsics.h>
#include <llvm/IR/MDBuilder.h>
#include <llvm/Transforms/Utils/Cloning.h>

#include "interpreter/call_stack.hpp"
#include "interpreter/interpreter.hpp"
#include "interpreter/mark_tests.hpp"
#include "program/instruction_set.hpp"
#include "tier/llvm_types.hpp"

namespace {

using Fault = Interpreter::Fault;

// Where a body's parameter values start among its arguments; the words of their declared
// bits follow them, a bit each, 64 to a word, so that a call passes and a body tests the
// marks of all its parameters at once, and a recursion keeps one word live, not a mark
// each, across its calls.
constexpr unsigned body_fixed_arguments = 1;
constexpr std::size_t marks_per_word = 64;
std::size_t mark_words(std::size_t parameters) {
  return (parameters + marks_per_word - 1) / marks_per_word;
}

std::size_t value_offset(std::uint32_t slot) {
  return sizeof(ActivationRecord) + slot * sizeof(std::int64_t);
}
std::size_t mark_offset(const TranslatedFunction& function, std::uint32_t slot) {
  return sizeof(ActivationRecord) + declared_offset(function.slot_count) * sizeof(std::int64_t) +
         slot;
}

// The parameters of `function` as a call bound them in its frame, for its body.
std::vector<llvm::Value*> parameters_in_frame(const TranslatedFunction& function,
                                              llvm::Value* frame, llvm::IRBuilder<>& builder) {
  std::vector<llvm::Value*> parameters;
  for (auto [number, slot] : function.parameter_slots) {
    parameters.push_back(builder.CreateLoad(
        builder.getInt64Ty(),
        builder.CreateConstInBoundsGEP1_64(builder.getInt8Ty(), frame, value_offset(slot))));
    llvm::Value* mark = builder.CreateLoad(
        builder.getInt8Ty(), builder.CreateConstInBoundsGEP1_64(builder.getInt8Ty(), frame,
                                                                mark_offset(function, slot)));
    parameters.push_back(builder.CreateICmpNE(mark, builder.getInt8(0)));
  }
  return parameters;
}

// A body's arguments past its frame for its parameters' (value, declared) pairs.
std::vector<llvm::Value*> bound_arguments(const std::vector<llvm::Value*>& parameters,
                                          llvm::IRBuilder<>& builder) {
  const std::size_t count = parameters.size() / 2;
  std::vector<llvm::Value*> arguments;
  std::vector<llvm::Value*> words(mark_words(count), builder.getInt64(0));
  for (std::size_t k = 0; k < count; ++k) {
    arguments.push_back(parameters[2 * k]);
    llvm::Value*& word = words[k / marks_per_word];
    word = builder.CreateOr(
        word, builder.CreateShl(builder.CreateZExt(parameters[2 * k + 1], builder.getInt64Ty()),
                                k % marks_per_word));
  }
  arguments.insert(arguments.end(), words.begin(), words.end());
  return arguments;
}
std::vector<llvm::Value*> body_arguments(llvm::Value* frame,
                                         const std::vector<llvm::Value*>& parameters,
                                         llvm::IRBuilder<>& builder) {
  std::vector<llvm::Value*> arguments{frame};
  for (llvm::Value* bound : bound_arguments(parameters, builder)) arguments.push_back(bound);
  return arguments;
}

// No return without a value can be reached in `function`: there is no `ret` without
// one, and the end is reached by no jump and no instruction running on into it.
bool returns_a_value_always(const TranslatedFunction& function) {
  const std::vector<Instruction>& code = function.code;
  const auto end = static_cast<std::uint32_t>(code.size() - 1);
  for (const Instruction& in : code) {
    if (in.op == Opcode::Ret) return false;
    if (info(in.op).fields[3] == Field::Label && in.jump_target() == end) return false;
  }
  if (end == 0) return false;
  switch (code[end - 1].op) {
    case Opcode::RetValue:
    case Opcode::RetValueUnchecked:
    case Opcode::Goto:
    case Opcode::AddThenGoto:
    case Opcode::SubThenGoto: return true;
    default: return false;
  }
}

class FunctionLowering {
 public:
  FunctionLowering(const CompileRequest& request, llvm::Function& function, Entry entry,
                   const RuntimeDeclarations& runtime, const FunctionFor& function_for,
                   BodySlot* slot,
                   const std::function<const TranslatedFunction*(std::uint32_t)>& code_of)
      : code_(*request.function),
        request_index_(request.index),
        function_(function),
        entry_(entry),
        runtime_(runtime),
        function_for_(function_for),
        slot_(slot),
        code_of_(code_of),
        context_(function.getContext()),
        builder_(context_),
        i1_(builder_.getInt1Ty()),
        i8_(builder_.getInt8Ty()),
        i32_(builder_.getInt32Ty()),
        i64_(builder_.getInt64Ty()),
        ptr_(builder_.getPtrTy()) {}

  // Gives why the function cannot be compiled, where it cannot.
  std::optional<std::string> lower() {
    interpreter_ = pointer_to(runtime_.interpreter);
    llvm::BasicBlock* entry = llvm::BasicBlock::Create(context_, "entry", &function_);
    for (std::size_t i = 0; i < code_.code.size(); ++i) {
      blocks_.push_back(llvm::BasicBlock::Create(context_, "", &function_));
    }
    builder_.SetInsertPoint(entry);
    enter();
    for (std::uint32_t i = 0; i < code_.code.size(); ++i) {
      builder_.SetInsertPoint(blocks_[i]);
      lower(i);
    }
    return refusal_;
  }

 private:
  // A frame entered by a call starts as `initial_frame` says, with the bound parameters
  // as the caller passed them. One entered by a loop is read from the frame, but for the
  // slots no instruction writes (the constants, mostly), which keep their first values;
  // it goes on at the jump target `at`.
  void enter() {
    frame_ = builder_.CreateAlloca(ptr_);
    builder_.CreateStore(function_.getArg(entry_ == Entry::Call ? 0 : 1), frame_);
    accumulated_ = builder_.CreateAlloca(i64_);
    builder_.CreateStore(builder_.getInt64(0), accumulated_);
    const std::uint32_t slots = code_.slot_count;
    for (std::uint32_t s = 0; s < slots; ++s) {
      values_.push_back(builder_.CreateAlloca(i64_));
      marks_.push_back(builder_.CreateAlloca(i1_));
    }
    queued_ = builder_.CreateAlloca(i64_);
    // Only a declaration changes a vector slot, and the runtime makes it: the code keeps
    // the slots as values too, read again after each declaration.
    for (std::uint32_t v = 0; v < code_.vector_count; ++v) {
      vector_elements_.push_back(builder_.CreateAlloca(ptr_));
      vector_lengths_.push_back(builder_.CreateAlloca(i64_));
      if (entry_ == Entry::Loop) {
        read_vector_slot(v);
      } else {
        builder_.CreateStore(llvm::ConstantPointerNull::get(llvm::PointerType::getUnqual(context_)),
                             vector_elements_[v]);
        builder_.CreateStore(builder_.getInt64(0), vector_lengths_[v]);
      }
    }
    if (entry_ == Entry::Loop) {
      const std::vector<bool> written = written_slots();
      const std::vector<std::optional<std::int64_t>> settled = settled_slots(written);
      for (std::uint32_t s = 0; s < slots; ++s) {
        if (!written[s]) {
          start_slot(s);
          continue;
        }
        if (settled[s]) {
          set(s, builder_.getInt64(static_cast<std::uint64_t>(*settled[s])));
          declare(s);
          continue;
        }
        builder_.CreateStore(builder_.CreateLoad(i64_, frame_value(s)), values_[s]);
        builder_.CreateStore(
            builder_.CreateICmpNE(builder_.CreateLoad(i8_, frame_mark(s)), builder_.getInt8(0)),
            marks_[s]);
      }
      builder_.CreateStore(builder_.CreateCall(runtime_.queued, {interpreter_}), queued_);
    } else {
      for (unsigned k = body_fixed_arguments; k < function_.arg_size(); ++k) {
        bound_.push_back(builder_.CreateAlloca(i64_));
        builder_.CreateStore(function_.getArg(k), bound_.back());
      }
    }
    // The machine stack is checked on every entry; the call stack's budget, which is
    // always met first, is checked by the caller.
    llvm::Value* here = builder_.CreatePtrToInt(
        builder_.CreateIntrinsic(llvm::Intrinsic::stacksave, {ptr_}, {}), i64_);
    llvm::BasicBlock* overflow = cold_block();
    llvm::BasicBlock* start = llvm::BasicBlock::Create(context_, "", &function_);
    llvm::Value* limit = builder_.getInt64(runtime_.stack_limit);
    if (slot_ != nullptr) {
      llvm::LoadInst* latest = builder_.CreateLoad(i64_, pointer_to(&slot_->limit));
      latest->setAtomic(llvm::AtomicOrdering::Acquire);
      latest->setAlignment(llvm::Align(alignof(std::uintptr_t)));
      llvm::BasicBlock* checked = cold_block();
      builder_.CreateCondBr(builder_.CreateICmpULT(here, latest), checked, start, rarely());
      builder_.SetInsertPoint(checked);
      llvm::BasicBlock* hand_on = cold_block();
      builder_.CreateCondBr(builder_.CreateICmpULT(here, limit), overflow, hand_on);
      builder_.SetInsertPoint(hand_on);
      hand_on_to(*slot_);
    } else {
      builder_.CreateCondBr(builder_.CreateICmpULT(here, limit), overflow, start, rarely());
    }
    builder_.SetInsertPoint(overflow);
    builder_.CreateCall(runtime_.native_stack_overflow);
    builder_.CreateUnreachable();
    builder_.SetInsertPoint(start);
    if (entry_ == Entry::Call) {
      bind_ = llvm::BasicBlock::Create(context_, "bind", &function_, blocks_[code_.entry]);
      builder_.CreateBr(bind_);
      builder_.SetInsertPoint(bind_);
      start_frame(bound_parameters());
      builder_.CreateBr(blocks_[code_.entry]);
      return;
    }
    llvm::BasicBlock* nowhere = cold_block();
    llvm::SwitchInst* to = builder_.CreateSwitch(function_.getArg(2), nowhere);
    // A running loop enters where a jump back lands, and nowhere else.
    std::vector<bool> added(code_.code.size(), false);
    for (std::uint32_t i = 0; i < code_.code.size(); ++i) {
      const Instruction& in = code_.code[i];
      if (info(in.op).fields[3] != Field::Label || in.jump_target() > i) continue;
      if (added[in.jump_target()]) continue;
      added[in.jump_target()] = true;
      to->addCase(builder_.getInt64(in.jump_target()), blocks_[in.jump_target()]);
    }
    builder_.SetInsertPoint(nowhere);
    builder_.CreateUnreachable();
  }

  // Calls the body in `slot` as this one was called, and returns what it returns.
  void hand_on_to(BodySlot& slot) {
    llvm::LoadInst* body = builder_.CreateLoad(ptr_, pointer_to(&slot.body));
    body->setAtomic(llvm::AtomicOrdering::Monotonic);
    body->setAlignment(llvm::Align(alignof(void*)));
    std::vector<llvm::Value*> arguments;
    for (llvm::Argument& argument : function_.args()) arguments.push_back(&argument);
    llvm::CallInst* returned = builder_.CreateCall(function_.getFunctionType(), body, arguments);
    returned->setCallingConv(function_.getCallingConv());
    returned->setTailCallKind(llvm::CallInst::TCK_NoTail);
    builder_.CreateRet(returned);
  }

  // The slots whose value can change after a call binds its parameters: those some
  // instruction writes or declares, and the parameters.
  std::vector<bool> written_slots() const {
    std::vector<bool> written(code_.slot_count, false);
    for (const Instruction& in : code_.code) {
      const OpcodeInfo& row = info(in.op);
      for (std::size_t k = 0; k < 3; ++k) {
        if (row.fields[k] == Field::Scalar || row.fields[k] == Field::Result) {
          written[operand_slot(in, static_cast<std::uint8_t>(k + 1))] = true;
        }
      }
    }
    for (auto [number, slot] : code_.parameter_slots) written[slot] = true;
    return written;
  }

  // The slots that hold one constant wherever a loop can be entered: every write of them
  // copies a constant of that value, and one such copy runs before the first jump or jump
  // target, which every frame passes before it reaches a loop. A divisor or a bound so
  // set (`= w, 2000`) then folds in a loop's code as it does in the function's.
  std::vector<std::optional<std::int64_t>> settled_slots(const std::vector<bool>& written) const {
    const auto* marks = reinterpret_cast<const unsigned char*>(code_.initial_frame.data() +
                                                               declared_offset(code_.slot_count));
    auto constant_copied = [&](const Instruction& in) -> std::optional<std::int64_t> {
      if (in.op != Opcode::Copy && in.op != Opcode::CopyUnchecked) return std::nullopt;
      if (written[in.b] || marks[in.b] == 0) return std::nullopt;
      return code_.initial_frame[in.b];
    };
    std::vector<bool> targets(code_.code.size(), false);
    for (const Instruction& in : code_.code) {
      if (info(in.op).fields[3] == Field::Label && in.jump_target() < targets.size()) {
        targets[in.jump_target()] = true;
      }
    }
    std::vector<std::optional<std::int64_t>> settled(code_.slot_count);
    // The opening declarations are in the first frame already, and run no more.
    if (std::find(targets.begin(), targets.begin() + code_.entry, true) !=
        targets.begin() + code_.entry) {
      return settled;
    }
    std::vector<bool> copied_first(code_.slot_count, false);
    for (std::uint32_t i = code_.entry; i < code_.code.size() && !targets[i]; ++i) {
      const Instruction& in = code_.code[i];
      if (info(in.op).fields[3] == Field::Label || in.op == Opcode::Ret ||
          in.op == Opcode::RetValue || in.op == Opcode::End) {
        break;
      }
      if (constant_copied(in)) copied_first[in.a] = true;
    }
    std::vector<bool> unsettled(code_.slot_count, false);
    for (auto [number, slot] : code_.parameter_slots) unsettled[slot] = true;
    for (std::uint32_t i = code_.entry; i < code_.code.size(); ++i) {
      const Instruction& in = code_.code[i];
      const OpcodeInfo& row = info(in.op);
      const std::optional<std::int64_t> value = constant_copied(in);
      for (std::uint8_t k = 0; k < 3; ++k) {
        if (row.fields[k] != Field::Scalar && row.fields[k] != Field::Result) continue;
        const std::uint32_t slot = operand_slot(in, static_cast<std::uint8_t>(k + 1));
        if (k != 0 || !value || (settled[slot] && *settled[slot] != *value)) {
          unsettled[slot] = true;
        } else {
          settled[slot] = value;
        }
      }
    }
    for (std::uint32_t s = 0; s < code_.slot_count; ++s) {
      if (unsettled[s] || !copied_first[s]) settled[s].reset();
    }
    return settled;
  }

  // The frame in the call stack's memory, as the interpreter lays it out.
  llvm::Value* frame_value(std::uint32_t slot) { return byte_at(nullptr, value_offset(slot)); }
  llvm::Value* frame_mark(std::uint32_t slot) { return byte_at(nullptr, mark_offset(code_, slot)); }
  void read_vector_slot(std::uint32_t v) {
    const std::size_t slot = sizeof(ActivationRecord) + code_.frame_words * sizeof(std::int64_t) +
                             v * sizeof(VectorSlot);
    builder_.CreateStore(
        builder_.CreateLoad(ptr_, byte_at(nullptr, slot + offsetof(VectorSlot, elements))),
        vector_elements_[v]);
    builder_.CreateStore(
        builder_.CreateLoad(i64_, byte_at(nullptr, slot + offsetof(VectorSlot, length))),
        vector_lengths_[v]);
  }
  llvm::Value* frame() { return builder_.CreateLoad(ptr_, frame_); }
  llvm::Value* byte_at(llvm::Value* frame, std::size_t offset) {
    return builder_.CreateConstInBoundsGEP1_64(i8_, frame != nullptr ? frame : this->frame(),
                                               offset);
  }

  llvm::Value* value(std::uint32_t slot) { return builder_.CreateLoad(i64_, values_[slot]); }
  llvm::Value* mark(std::uint32_t slot) { return builder_.CreateLoad(i1_, marks_[slot]); }
  void set(std::uint32_t slot, llvm::Value* v) { builder_.CreateStore(v, values_[slot]); }
  void declare(std::uint32_t slot) { builder_.CreateStore(builder_.getTrue(), marks_[slot]); }
  // Whether the marks that the instruction at `at` tests are declared (see mark_tests.hpp).
  llvm::Value* tested_marks(std::uint32_t at) {
    const Instruction* in = &code_.code[at];
    llvm::Value* all = builder_.getTrue();
    all_tested_marks(mark_tests(in->op), in, [&](std::uint32_t slot) {
      all = builder_.CreateAnd(all, mark(slot));
      return true;
    });
    return all;
  }

  // Branch weights for the checks and the fast paths of calls, so that the code generator
  // lays out and spills for the path that runs.
  llvm::MDNode* mostly() { return llvm::MDBuilder(context_).createLikelyBranchWeights(); }
  llvm::MDNode* rarely() { return llvm::MDBuilder(context_).createUnlikelyBranchWeights(); }

  llvm::BasicBlock* cold_block() { return llvm::BasicBlock::Create(context_, "cold", &function_); }
  void next(std::uint32_t i) { builder_.CreateBr(blocks_[i + 1]); }

  // Copies the scalars of the instruction at `at` into the frame, where the interpreter's
  // reports read them, and reports.
  void report(Fault fault, std::uint32_t at) {
    const Stmt& stmt = code_.source->statements[at];
    const Instruction& in = code_.code[at];
    if (recognised(stmt.type)) {
      const StatementInfo& row = info(stmt.type);
      for (OperandIndex k = 1; k <= 3; ++k) {
        OperandRole role = row.roles[k - 1];
        if (role != OperandRole::ScalarName && role != OperandRole::Value) continue;
        spill(operand_slot(in, k));
      }
    }
    become_top();
    builder_.CreateCall(runtime_.report,
                        {interpreter_, builder_.getInt32(static_cast<std::uint32_t>(fault)),
                         builder_.getInt32(at)});
    builder_.CreateUnreachable();
  }
  void spill(std::uint32_t slot) {
    builder_.CreateStore(value(slot), frame_value(slot));
    builder_.CreateStore(builder_.CreateZExt(mark(slot), i8_), frame_mark(slot));
  }

  // Goes on only when `ok`; otherwise reports.
  void check(llvm::Value* ok, Fault fault, std::uint32_t at) {
    llvm::BasicBlock* cold = cold_block();
    llvm::BasicBlock* on = llvm::BasicBlock::Create(context_, "", &function_);
    builder_.CreateCondBr(ok, on, cold, mostly());
    builder_.SetInsertPoint(cold);
    report(fault, at);
    builder_.SetInsertPoint(on);
  }

  // A vector of the frame, checked declared, and the element at `index`, checked in range.
  // An undeclared vector has no elements and length 0, so one test of the index finds
  // both faults; the cold path tells which.
  llvm::Value* element(std::uint32_t vector, std::uint32_t index, std::uint32_t at) {
    llvm::Value* elements = builder_.CreateLoad(ptr_, vector_elements_[vector]);
    llvm::Value* length = builder_.CreateLoad(i64_, vector_lengths_[vector]);
    llvm::Value* position = value(index);
    llvm::BasicBlock* cold = cold_block();
    llvm::BasicBlock* on = llvm::BasicBlock::Create(context_, "", &function_);
    builder_.CreateCondBr(builder_.CreateICmpULT(position, length), on, cold, mostly());
    builder_.SetInsertPoint(cold);
    llvm::BasicBlock* undeclared = cold_block();
    llvm::BasicBlock* out_of_range = cold_block();
    builder_.CreateCondBr(builder_.CreateIsNull(elements), undeclared, out_of_range);
    builder_.SetInsertPoint(undeclared);
    report(Fault::Undeclared, at);
    builder_.SetInsertPoint(out_of_range);
    report(Fault::IndexOutOfRange, at);
    builder_.SetInsertPoint(on);
    return builder_.CreateInBoundsGEP(i64_, elements, position);
  }

  void jump(std::uint32_t target, std::uint32_t at) {
    if (target == missing_target) {
      report(Fault::MissingLabel, at);
    } else {
      builder_.CreateBr(blocks_[target]);
    }
  }

  llvm::Value* arithmetic(Opcode op, llvm::Value* a, llvm::Value* b, std::uint32_t at) {
    switch (op) {
      case Opcode::Add: return builder_.CreateAdd(a, b);
      case Opcode::Sub: return builder_.CreateSub(a, b);
      case Opcode::Mul: return builder_.CreateMul(a, b);
      case Opcode::Div:
      case Opcode::Mod: {
        // Undefined in LLVM as in C++: both are tested first, and the report says which.
        llvm::Value* defined = builder_.CreateNot(builder_.CreateOr(
            builder_.CreateICmpEQ(b, builder_.getInt64(0)),
            builder_.CreateAnd(builder_.CreateICmpEQ(a, builder_.getInt64(INT64_MIN)),
                               builder_.CreateICmpEQ(b, builder_.getInt64(-1)))));
        check(defined, Fault::Division, at);
        return op == Opcode::Div ? builder_.CreateSDiv(a, b) : builder_.CreateSRem(a, b);
      }
      case Opcode::Less: return truth(builder_.CreateICmpSLT(a, b));
      case Opcode::LessEqual: return truth(builder_.CreateICmpSLE(a, b));
      case Opcode::NotEqual: return truth(builder_.CreateICmpNE(a, b));
      case Opcode::Equal: return truth(builder_.CreateICmpEQ(a, b));
      case Opcode::GreaterEqual: return truth(builder_.CreateICmpSGE(a, b));
      case Opcode::Greater: return truth(builder_.CreateICmpSGT(a, b));
      case Opcode::Or: return truth(builder_.CreateOr(nonzero(a), nonzero(b)));
      case Opcode::And: return truth(builder_.CreateAnd(nonzero(a), nonzero(b)));
      default: return cannot_lower(op);
    }
  }
  llvm::Value* truth(llvm::Value* bit) { return builder_.CreateZExt(bit, i64_); }
  llvm::Value* nonzero(llvm::Value* v) { return builder_.CreateICmpNE(v, builder_.getInt64(0)); }

  void binary(Opcode op, const Instruction& in, std::uint32_t at) {
    set(in.a, arithmetic(op, value(in.b), value(in.c), at));
  }

  // A comparison and the conditional jump after it, which still stores its 1 or 0.
  void compare_and_jump(Opcode comparison, const Instruction& in, std::uint32_t at) {
    binary(comparison, in, at);
    llvm::BasicBlock* taken = llvm::BasicBlock::Create(context_, "", &function_);
    builder_.CreateCondBr(nonzero(value(in.a)), taken, blocks_[at + 2]);
    builder_.SetInsertPoint(taken);
    jump(in.jump_target(), at + 1);
  }

  // Stores what a callee returned at the call `at`, as RetValue does.
  void take_returned(llvm::Value* returned, std::uint32_t at) {
    const Instruction& call = code_.code[at];
    llvm::Value* value_ = builder_.CreateExtractValue(returned, 0);
    llvm::Value* has_value =
        always_returns_a_value(*code_of_(call.callee()))
            ? builder_.getTrue()
            : builder_.CreateICmpNE(builder_.CreateExtractValue(returned, 1), builder_.getInt64(0));
    llvm::BasicBlock* with = llvm::BasicBlock::Create(context_, "", &function_);
    llvm::BasicBlock* store = llvm::BasicBlock::Create(context_, "", &function_);
    llvm::BasicBlock* done = llvm::BasicBlock::Create(context_, "", &function_);
    builder_.CreateCondBr(has_value, with, done);
    builder_.SetInsertPoint(with);
    if (!call.discards_result()) {
      llvm::BasicBlock* undeclared = cold_block();
      builder_.CreateCondBr(mark(call.result()), store, undeclared, mostly());
      builder_.SetInsertPoint(undeclared);
      report(Fault::UndeclaredResult, at);
    } else {
      builder_.CreateCondBr(mark(call.result()), store, done);
    }
    builder_.SetInsertPoint(store);
    set(call.result(), value_);
    builder_.CreateBr(done);
    builder_.SetInsertPoint(done);
  }

  // A frame of compiled code that a compiled caller made has no record (see
  // CallStack::adopt): the slow paths that read the top frame make it the top first. This
  // gives whether it was not the top already.
  llvm::Value* become_top() {
    llvm::Value* made = builder_.CreateCall(
        runtime_.adopt,
        {interpreter_, frame(), pointer_to(&code_), builder_.CreateLoad(i64_, queued_)});
    return builder_.CreateICmpNE(made, builder_.getInt32(0));
  }
  // Gives the top back to the frame below, where become_top made this frame the top.
  void leave_top(llvm::Value* made) {
    llvm::BasicBlock* leave = llvm::BasicBlock::Create(context_, "", &function_);
    llvm::BasicBlock* done = llvm::BasicBlock::Create(context_, "", &function_);
    builder_.CreateCondBr(made, leave, done);
    builder_.SetInsertPoint(leave);
    builder_.CreateCall(runtime_.release, {interpreter_, frame()});
    builder_.CreateBr(done);
    builder_.SetInsertPoint(done);
  }
  // A push takes its frame where this one ends, as a call from this frame would.
  void set_free_past_frame() {
    builder_.CreateStore(byte_at(nullptr, code_.frame_bytes), pointer_to(runtime_.frames.free));
  }

  // Runs the callee's code on `frame`, its parameters given as (value, declared) pairs.
  llvm::Value* run_callee(std::uint32_t callee, llvm::Value* frame,
                          const std::vector<llvm::Value*>& parameters) {
    llvm::Function* code = function_for_(callee);
    llvm::CallInst* returned =
        builder_.CreateCall(code, body_arguments(frame, parameters, builder_));
    returned->setCallingConv(code->getCallingConv());
    returned->setTailCallKind(llvm::CallInst::TCK_NoTail);
    return returned;
  }
  llvm::Value* pointer_to(const void* address) {
    return builder_.CreateIntToPtr(builder_.getInt64(reinterpret_cast<std::uintptr_t>(address)),
                                   ptr_);
  }

  // A call with the queue as it stands: the interpreter's call binds the arguments from
  // this frame's memory into the callee's frame, from which they are passed.
  void call(std::uint32_t at) {
    const Instruction& in = code_.code[at];
    if (in.callee() == missing_target) {
      report(Fault::UndefinedFunction, at);
      return;
    }
    llvm::Value* made = become_top();
    for (std::uint32_t slot : queued_slots()) spill(slot);
    llvm::Value* frame =
        builder_.CreateCall(runtime_.push_call, {interpreter_, builder_.getInt32(at)});
    const TranslatedFunction* callee = code_of_(in.callee());
    llvm::Value* returned =
        run_callee(in.callee(), frame, parameters_in_frame(*callee, frame, builder_));
    builder_.CreateCall(runtime_.pop, {interpreter_, pointer_to(callee)});
    leave_top(made);
    builder_.CreateStore(builder_.getInt64(0), queued_);
    take_returned(returned, at);
    next(at);
  }

  // The slots that some param of the function names.
  const std::vector<std::uint32_t>& queued_slots() {
    if (!queued_slots_ready_) {
      std::vector<bool> named(code_.slot_count, false);
      for (const Instruction& in : code_.code) {
        if (in.op == Opcode::Param || in.op == Opcode::ParamsCall ||
            in.op == Opcode::ParamsCallUnchecked) {
          if (!named[in.a]) queued_slots_.push_back(in.a);
          named[in.a] = true;
        }
      }
      queued_slots_ready_ = true;
    }
    return queued_slots_;
  }

  void param(const Instruction& in, std::uint32_t at) {
    builder_.CreateCall(runtime_.queue_param,
                        {interpreter_, builder_.getInt32(in.a), builder_.getInt32(at)});
    builder_.CreateStore(
        builder_.CreateAdd(builder_.CreateLoad(i64_, queued_), builder_.getInt64(1)), queued_);
    next(at);
  }

  // The params before a call, passed straight from their slots when nothing else is
  // queued and the callee's frame fits; otherwise the plain params and call, one by one.
  // A callee without vectors gets its frame's room and nothing written there; one with
  // vectors, whose frame holds them, is pushed and popped through the runtime.
  void params_call(const Instruction& in, std::uint32_t at) {
    const std::uint32_t count = in.param_count();
    const Instruction& call = code_.code[in.call_at()];
    llvm::BasicBlock* plain = llvm::BasicBlock::Create(context_, "", &function_);
    if (call.callee() == missing_target) {
      builder_.CreateBr(plain);
    } else {
      llvm::Value* ready = builder_.CreateAnd(
          builder_.CreateICmpEQ(builder_.CreateLoad(i64_, queued_), builder_.getInt64(0)),
          tested_marks(at));
      llvm::BasicBlock* fast = llvm::BasicBlock::Create(context_, "", &function_);
      builder_.CreateCondBr(ready, fast, plain, mostly());
      builder_.SetInsertPoint(fast);
      const TranslatedFunction* callee = code_of_(call.callee());
      std::vector<llvm::Value*> parameters;
      for (auto [number, slot] : callee->parameter_slots) {
        const bool bound = number < count;
        parameters.push_back(bound ? value(code_.code[at + number].a) : builder_.getInt64(0));
        parameters.push_back(builder_.getInt1(bound));
      }
      llvm::BasicBlock* fits = llvm::BasicBlock::Create(context_, "", &function_);
      llvm::Value* returned = nullptr;
      const std::optional<std::uint32_t> added = tail_call(at);
      if (callee->vector_count == 0) {
        // The region never moves: its end is a constant of the code.
        llvm::Value* end =
            builder_.CreateAdd(builder_.CreatePtrToInt(frame(), i64_),
                               builder_.getInt64(code_.frame_bytes + callee->frame_bytes));
        const auto region_end = reinterpret_cast<std::uintptr_t>(*runtime_.frames.end);
        builder_.CreateCondBr(builder_.CreateICmpULE(end, builder_.getInt64(region_end)), fits,
                              plain, mostly());
        builder_.SetInsertPoint(fits);
        if (!added) {
          returned = run_callee(call.callee(), byte_at(nullptr, code_.frame_bytes), parameters);
        }
      } else {
        set_free_past_frame();
        llvm::Value* frame = builder_.CreateCall(
            runtime_.push, {interpreter_, pointer_to(callee), builder_.getInt32(in.call_at())});
        builder_.CreateCondBr(builder_.CreateIsNull(frame), plain, fits, rarely());
        builder_.SetInsertPoint(fits);
        returned = run_callee(call.callee(), frame, parameters);
        builder_.CreateCall(runtime_.pop, {interpreter_, pointer_to(callee)});
      }
      if (added) {
        jump_into_callee(*added, parameters);
      } else {
        take_returned(returned, in.call_at());
        next(in.call_at());
      }
    }
    builder_.SetInsertPoint(plain);
    param(in, at);
  }

  // A call of the function itself whose value, plus a slot, is what the function returns
  // (`call f, r` `+ t, x, r` `ret t`, or `call f, r` `ret r`), in a function without
  // vectors whose every return has a value: the call can be a jump back to the start,
  // on the callee's frame, with the slot added to what the last return gives. The frame
  // still moves on by the frame's bytes at each such call and is checked against the
  // region's end as a call's is, so the budget runs out at the same depth; nothing else
  // can tell, since the frame had nothing left to do but add and return. Gives the slot
  // added, or the never-declared slot's stand-in for none.
  std::optional<std::uint32_t> tail_call(std::uint32_t at) {
    const Instruction& params = code_.code[at];
    const std::uint32_t c = params.call_at();
    const Instruction& call = code_.code[c];
    if (call.callee() != request_index_ || call.discards_result() || code_.vector_count != 0 ||
        c + 2 >= code_.code.size() || !always_returns_a_value(code_)) {
      return std::nullopt;
    }
    const std::uint32_t result = call.result();
    const Instruction& next = code_.code[c + 1];
    // The result must be proven declared: the call reports one that is not, once the
    // callee has returned.
    if (next.op == Opcode::RetValueUnchecked && next.a == result) return no_addend;
    const Instruction& last = code_.code[c + 2];
    if (next.op != Opcode::AddUnchecked ||
        (last.op != Opcode::RetValue && last.op != Opcode::RetValueUnchecked) || last.a != next.a) {
      return std::nullopt;
    }
    if (next.b == result && next.c != result) return next.c;
    if (next.c == result && next.b != result) return next.b;
    return std::nullopt;
  }
  static constexpr std::uint32_t no_addend = missing_target;
  // returns_a_value_always, worked out once for each function that this one calls.
  bool always_returns_a_value(const TranslatedFunction& function) {
    auto [it, added] = returns_a_value_.try_emplace(&function, false);
    if (added) it->second = returns_a_value_always(function);
    return it->second;
  }
  // The tail call as a jump: the slot's value is added to what will be returned, and the
  // frame past this one starts as a call starts it.
  void jump_into_callee(std::uint32_t addend, const std::vector<llvm::Value*>& parameters) {
    if (addend != no_addend) {
      builder_.CreateStore(
          builder_.CreateAdd(builder_.CreateLoad(i64_, accumulated_), value(addend)), accumulated_);
    }
    builder_.CreateStore(byte_at(nullptr, code_.frame_bytes), frame_);
    const std::vector<llvm::Value*> arguments = bound_arguments(parameters, builder_);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
      builder_.CreateStore(arguments[k], bound_[k]);
    }
    builder_.CreateBr(bind_);
  }
  // The (value, declared) pairs of the parameters as the arguments in `bound_` give them.
  std::vector<llvm::Value*> bound_parameters() {
    const std::size_t count = code_.parameter_slots.size();
    std::vector<llvm::Value*> parameters;
    for (std::size_t k = 0; k < count; ++k) {
      llvm::Value* word = builder_.CreateLoad(i64_, bound_[count + k / marks_per_word]);
      parameters.push_back(builder_.CreateLoad(i64_, bound_[k]));
      parameters.push_back(builder_.CreateICmpNE(
          builder_.CreateAnd(word, builder_.getInt64(std::uint64_t{1} << (k % marks_per_word))),
          builder_.getInt64(0)));
    }
    return parameters;
  }

  // A frame as a call starts it: as `initial_frame` says, with the parameters bound from
  // their (value, declared) pairs and nothing queued.
  void start_frame(const std::vector<llvm::Value*>& parameters) {
    for (std::uint32_t s = 0; s < code_.slot_count; ++s) start_slot(s);
    for (std::size_t k = 0; k < code_.parameter_slots.size(); ++k) {
      const std::uint32_t slot = code_.parameter_slots[k].second;
      set(slot, parameters[2 * k]);
      builder_.CreateStore(parameters[2 * k + 1], marks_[slot]);
    }
    builder_.CreateStore(builder_.getInt64(0), queued_);
  }
  void start_slot(std::uint32_t slot) {
    const auto* marks = reinterpret_cast<const unsigned char*>(code_.initial_frame.data() +
                                                               declared_offset(code_.slot_count));
    set(slot, builder_.getInt64(static_cast<std::uint64_t>(code_.initial_frame[slot])));
    builder_.CreateStore(builder_.getInt1(marks[slot] != 0), marks_[slot]);
  }

  // A frame of compiled code has no record to drop its queue at the return: params it
  // queued and never passed are dropped here.
  void ret(llvm::Value* v, llvm::Value* has_value) {
    if (!queued_slots().empty()) {
      llvm::Value* size = pointer_to(runtime_.frames.queued);
      builder_.CreateStore(
          builder_.CreateSub(builder_.CreateLoad(i64_, size), builder_.CreateLoad(i64_, queued_)),
          size);
    }
    llvm::Value* result = llvm::UndefValue::get(runtime_.native_return);
    result = builder_.CreateInsertValue(
        result, builder_.CreateAdd(builder_.CreateLoad(i64_, accumulated_), v), 0);
    result = builder_.CreateInsertValue(result, has_value, 1);
    builder_.CreateRet(result);
  }

  // Every opcode has its case: one left out fails the build, whatever its warnings, and a
  // `default` would hide it. A checked form tests its marks, then is lowered as its
  // unchecked twin; a run of params tests them in params_call, which takes the plain way
  // where one is missing.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
  void lower(std::uint32_t at) {
    const Instruction& in = code_.code[at];
    if (mark_tests(in.op).kind == MarkTest::Operands)
      check(tested_marks(at), Fault::Undeclared, at);
    switch (in.op) {
      case Opcode::DeclareScalar:
        set(in.a, builder_.getInt64(0));
        declare(in.a);
        return next(at);
      case Opcode::DeclareVector: {
        std::int64_t count = code_.vector_sizes[in.size_index()];
        if (count < 0) return report(Fault::InvalidVectorSize, at);
        llvm::Value* made = become_top();
        builder_.CreateCall(
            runtime_.declare_vector,
            {interpreter_, builder_.getInt32(in.a),
             builder_.getInt64(static_cast<std::uint64_t>(count)), builder_.getInt32(at)});
        leave_top(made);
        read_vector_slot(in.a);
        return next(at);
      }
      case Opcode::Copy:
      case Opcode::CopyUnchecked: set(in.a, value(in.b)); return next(at);
      case Opcode::LoadElement:
      case Opcode::LoadElementUnchecked:
        set(in.a, builder_.CreateLoad(i64_, element(in.b, in.c, at)));
        return next(at);
      case Opcode::StoreElement:
      case Opcode::StoreElementUnchecked:
        builder_.CreateStore(value(in.c), element(in.a, in.b, at));
        return next(at);
      case Opcode::ReadScalar:
        set(in.a, builder_.CreateCall(runtime_.read, {value(in.a)}));
        return next(at);
      case Opcode::WriteScalar: builder_.CreateCall(runtime_.write, {value(in.a)}); return next(at);
      case Opcode::ReadElement:
        builder_.CreateCall(runtime_.read_into, {element(in.a, in.b, at)});
        return next(at);
      case Opcode::WriteElement:
        builder_.CreateCall(runtime_.write, {builder_.CreateLoad(i64_, element(in.a, in.b, at))});
        return next(at);
#define BINARY(op) \
  case Opcode::op: \
  case Opcode::op##Unchecked: binary(Opcode::op, in, at); return next(at);
        BINARY(Add)
        BINARY(Sub)
        BINARY(Mul)
        BINARY(Div)
        BINARY(Mod)
        BINARY(Less)
        BINARY(LessEqual)
        BINARY(NotEqual)
        BINARY(Equal)
        BINARY(GreaterEqual)
        BINARY(Greater)
        BINARY(Or)
        BINARY(And)
#undef BINARY
      case Opcode::Not:
      case Opcode::NotUnchecked:
        set(in.a, truth(builder_.CreateICmpEQ(value(in.b), builder_.getInt64(0))));
        return next(at);
      case Opcode::DivideByPowerOfTwo:
        set(in.a,
            builder_.CreateSDiv(value(in.b), builder_.getInt64(std::int64_t{1} << in.shift())));
        return next(at);
      case Opcode::RemainderByPowerOfTwo:
        set(in.a,
            builder_.CreateSRem(value(in.b), builder_.getInt64(std::int64_t{1} << in.shift())));
        return next(at);
      case Opcode::Label: return next(at);
      case Opcode::Goto: return jump(in.jump_target(), at);
      case Opcode::CondGoto:
      case Opcode::CondGotoUnchecked: {
        llvm::BasicBlock* taken = llvm::BasicBlock::Create(context_, "", &function_);
        builder_.CreateCondBr(nonzero(value(in.b)), taken, blocks_[at + 1]);
        builder_.SetInsertPoint(taken);
        return jump(in.jump_target(), at);
      }
#define COMPARE_AND_JUMP(op) \
  case Opcode::op##Jump:     \
  case Opcode::op##JumpUnchecked: return compare_and_jump(Opcode::op, in, at);
        COMPARE_AND_JUMP(Less)
        COMPARE_AND_JUMP(LessEqual)
        COMPARE_AND_JUMP(NotEqual)
        COMPARE_AND_JUMP(Equal)
        COMPARE_AND_JUMP(GreaterEqual)
        COMPARE_AND_JUMP(Greater)
#undef COMPARE_AND_JUMP
      case Opcode::AddThenGoto: binary(Opcode::Add, in, at); return jump(in.jump_target(), at + 1);
      case Opcode::SubThenGoto: binary(Opcode::Sub, in, at); return jump(in.jump_target(), at + 1);
      case Opcode::MulThenAdd:
        binary(Opcode::Mul, in, at);
        binary(Opcode::Add, code_.code[at + 1], at + 1);
        builder_.CreateBr(blocks_[at + 2]);
        return;
      case Opcode::Param: return param(in, at);
      case Opcode::ParamsCall:
      case Opcode::ParamsCallUnchecked: return params_call(in, at);
      case Opcode::Call: return call(at);
      case Opcode::RetValue:
      case Opcode::RetValueUnchecked: return ret(value(in.a), builder_.getInt64(1));
      case Opcode::Ret:
      case Opcode::End: return ret(builder_.getInt64(0), builder_.getInt64(0));
      case Opcode::Unsupported: builder_.CreateCall(runtime_.unsupported); return next(at);
    }
    cannot_lower(in.op);
    builder_.CreateUnreachable();
  }
#pragma GCC diagnostic pop

  // An opcode without a lowering refuses the function, which stays interpreted; the value
  // stands in until the module is dropped.
  llvm::Value* cannot_lower(Opcode op) {
    if (!refusal_) {
      const auto number = static_cast<std::size_t>(op);
      refusal_ = "the tier cannot lower opcode " + std::to_string(number);
      if (number < opcode_count) refusal_->append(" (").append(info(op).name).append(")");
    }
    return llvm::PoisonValue::get(i64_);
  }

  const TranslatedFunction& code_;
  std::uint32_t request_index_;
  llvm::Function& function_;
  Entry entry_;
  const RuntimeDeclarations& runtime_;
  const FunctionFor& function_for_;
  // The slot this body hands its calls on through, where it has one.
  BodySlot* slot_;
  const std::function<const TranslatedFunction*(std::uint32_t)>& code_of_;
  llvm::LLVMContext& context_;
  llvm::IRBuilder<> builder_;
  llvm::Type* i1_;
  llvm::Type* i8_;
  llvm::Type* i32_;
  llvm::Type* i64_;
  llvm::Type* ptr_;
  llvm::Value* interpreter_ = nullptr;
  // The frame the code runs on, which a call made as a jump (see tail_call) moves on.
  llvm::AllocaInst* frame_ = nullptr;
  // What the frames a call made as a jump stands for add to the value returned.
  llvm::AllocaInst* accumulated_ = nullptr;
  std::vector<llvm::BasicBlock*> blocks_;
  std::vector<llvm::AllocaInst*> values_;
  std::vector<llvm::AllocaInst*> marks_;
  std::vector<llvm::AllocaInst*> vector_elements_;
  std::vector<llvm::AllocaInst*> vector_lengths_;
  // A call's arguments past the frame, as its entry or a call made as a jump gives them,
  // and the block that binds them into a new frame.
  std::vector<llvm::AllocaInst*> bound_;
  llvm::BasicBlock* bind_ = nullptr;
  // How many params this frame has queued and not yet passed.
  llvm::AllocaInst* queued_ = nullptr;
  std::vector<std::uint32_t> queued_slots_;
  std::unordered_map<const TranslatedFunction*, bool> returns_a_value_;
  bool queued_slots_ready_ = false;
  std::optional<std::string> refusal_;
};

}  // namespace

RuntimeDeclarations::RuntimeDeclarations(llvm::Module& module, TierTarget target,
                                         std::uintptr_t stack_limit)
    : interpreter(target.interpreter), frames(target.frames), stack_limit(stack_limit) {
  llvm::LLVMContext& context = module.getContext();
  auto* i64 = llvm::Type::getInt64Ty(context);
  auto* ptr = llvm::PointerType::getUnqual(context);
  native_return = llvm::StructType::get(context, {i64, i64});
  native_code = llvm::FunctionType::get(native_return, {ptr, ptr, i64}, false);
  auto declare = [&](const char* name, llvm::FunctionType* type, RuntimeEnding ending) {
    llvm::FunctionCallee callee = module.getOrInsertFunction(name, type);
    auto* function = llvm::cast<llvm::Function>(callee.getCallee());
    if (ending == RuntimeEnding::Ends) function->setDoesNotReturn();
    function->setCallingConv(llvm::CallingConv::C);
    return callee;
  };
#define RUNTIME_FUNCTION(name, signature, ending)                                    \
  name = declare(TACIT_RUNTIME_NAME(name), LlvmFunctionType<signature>::in(context), \
                 RuntimeEnding::ending);
#include "tier/runtime_functions.def"
}

llvm::FunctionType* RuntimeDeclarations::body_type(const TranslatedFunction& function) const {
  auto* ptr = llvm::PointerType::getUnqual(native_return->getContext());
  auto* i64 = llvm::Type::getInt64Ty(native_return->getContext());
  std::vector<llvm::Type*> parameters{ptr};
  parameters.insert(parameters.end(), function.parameter_slots.size(), i64);
  parameters.insert(parameters.end(), mark_words(function.parameter_slots.size()), i64);
  return llvm::FunctionType::get(native_return, parameters, false);
}

void define_call_entry(llvm::Function& entry, llvm::Function& body,
                       const TranslatedFunction& function) {
  llvm::IRBuilder<> builder(llvm::BasicBlock::Create(entry.getContext(), "", &entry));
  llvm::CallInst* returned = builder.CreateCall(
      &body, body_arguments(entry.getArg(1),
                            parameters_in_frame(function, entry.getArg(1), builder), builder));
  returned->setCallingConv(body.getCallingConv());
  returned->setTailCallKind(llvm::CallInst::TCK_NoTail);
  builder.CreateRet(returned);
}

std::optional<std::string> lower_function(
    const CompileRequest& request, llvm::Function& function, Entry entry,
    const RuntimeDeclarations& runtime, const FunctionFor& function_for, BodySlot* slot,
    const std::function<const TranslatedFunction*(std::uint32_t)>& code_of) {
  return FunctionLowering(request, function, entry, runtime, function_for, slot, code_of).lower();
}

namespace {

std::vector<llvm::CallInst*> calls_of_itself(llvm::Function& body) {
  std::vector<llvm::CallInst*> calls;
  for (llvm::User* user : body.users()) {
    auto* call = llvm::dyn_cast<llvm::CallInst>(user);
    if (call != nullptr && call->getFunction() == &body && call->getCalledFunction() == &body) {
      calls.push_back(call);
    }
  }
  return calls;
}

}  // namespace

void inline_calls_of(llvm::Function& callee) {
  std::vector<llvm::CallInst*> calls;
  for (llvm::User* user : callee.users()) {
    if (auto* call = llvm::dyn_cast<llvm::CallInst>(user)) calls.push_back(call);
  }
  for (llvm::CallInst* call : calls) {
    llvm::InlineFunctionInfo info;
    llvm::InlineFunction(*call, info);
  }
  if (callee.use_empty()) callee.eraseFromParent();
}

bool calls_itself(llvm::Function& body) { return !calls_of_itself(body).empty(); }

void inline_recursion_once(llvm::Function& body) {
  // Taken before the copy, whose calls of `body` stay calls of it: the map holds only its
  // arguments.
  const std::vector<llvm::CallInst*> calls = calls_of_itself(body);
  llvm::ValueToValueMapTy map;
  llvm::Function* copy = llvm::CloneFunction(&body, map);
  for (llvm::CallInst* call : calls) {
    call->setCalledFunction(copy);
    llvm::InlineFunctionInfo info;
    // A call LLVM cannot inline stays a call of `body`.
    if (!llvm::InlineFunction(*call, info).isSuccess()) call->setCalledFunction(&body);
  }
  copy->eraseFromParent();
}

std::string native_name(std::uint32_t index) { return "tacit_function_" + std::to_string(index); }

std::string loop_name(std::uint32_t index) { return "tacit_loop_" + std::to_string(index); }
