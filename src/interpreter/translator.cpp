#include "interpreter/translator.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>
#include <optional>

#include "interpreter/call_stack.hpp"
#include "interpreter/declaration_flow.hpp"
#include "interpreter/mark_tests.hpp"
#include "interpreter/name_table.hpp"
#include "program/characters.hpp"
#include "program/dense_memory.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"
#include "program/operand_values.hpp"
#include "program/parameter_name.hpp"

namespace {

class Translation {
 public:
  Translation(const Function& function, const FunctionIndex& functions)
      : function_(function), functions_(functions) {}

  // The statements are read once, in order; the later steps see only the code, which
  // is far smaller.
  TranslatedFunction run(TranslationOptions options) {
    const std::vector<Stmt>& statements = function_.statements;
    result_.source = &function_;
    result_.code.reserve(statements.size() + 1);
    expect_dense_use(result_.code.data(), result_.code.capacity() * sizeof(Instruction));
    for (const Stmt& stmt : statements) result_.code.push_back(translate(stmt));
    result_.code.push_back({Opcode::End});
    resolve_jumps();
    lay_out_frame();
    if (options.optimize) {
      declare_on_entry();
      skip_proven_checks();
      divide_by_shifting();
      fuse();
    }
    return std::move(result_);
  }

 private:
  std::uint32_t scalar_slot(std::string_view name) {
    auto [slot, added] = scalars_.try_emplace(name, static_cast<std::uint32_t>(scalars_.size()));
    if (added) {
      if (auto k = parameter_number(name)) result_.parameter_slots.emplace_back(*k, slot);
    }
    return slot;
  }

  std::uint32_t vector_slot(std::string_view name) {
    return vectors_.try_emplace(name, static_cast<std::uint32_t>(vectors_.size())).first;
  }

  // Constants stand after the names in the frame, so until every name is known they
  // carry a provisional number, which lay_out_frame replaces.
  std::uint32_t value_slot(std::string_view text) {
    if (!is_immediate(text)) return scalar_slot(text);
    std::optional<std::int64_t> value = immediate_value(text);
    if (!value) return no_value_slot();
    auto [it, added] =
        constants_.try_emplace(*value, static_cast<std::uint32_t>(constants_.size()));
    return provisional_constant | it->second;
  }

  std::uint32_t no_value_slot() {
    no_value_slot_ = true;
    return placeholder_for_no_value;
  }

  // Labels may stand after the jumps to them: targets are filled in once all are known.
  void resolve_jumps() {
    for (auto [index, label] : jumps_) {
      const std::uint32_t at = labels_.find(label);
      result_.code[index].target = at == NameTable::none ? missing_target : at + 1;
    }
  }

  Instruction translate(const Stmt& stmt) {
    auto index = static_cast<std::uint32_t>(result_.code.size());
    if (!recognised(stmt.type)) return {Opcode::Unsupported};
    // The first label of a name is the one jumps go to.
    if (stmt.type == StmtType::Label) labels_.try_emplace(stmt.operand1, index);
    if (stmt.type == StmtType::Ret && stmt.operand1.empty()) return {Opcode::Ret};
    Instruction in{static_cast<Opcode>(stmt.type)};
    const StatementInfo& row = info(stmt.type);
    std::uint32_t* fields[3] = {&in.a, &in.b, &in.c};
    for (OperandIndex k = 1; k <= 3; ++k) {
      const std::string& text = operand_text(stmt, k);
      std::uint32_t& field = *fields[k - 1];
      switch (row.roles[k - 1]) {
        case OperandRole::ScalarName: field = scalar_slot(text); break;
        case OperandRole::VectorName: field = vector_slot(text); break;
        case OperandRole::Value: field = value_slot(text); break;
        case OperandRole::Count:
          field = static_cast<std::uint32_t>(result_.vector_sizes.size());
          result_.vector_sizes.push_back(vector_size(text));
          break;
        case OperandRole::JumpTarget: jumps_.emplace_back(index, text); break;
        case OperandRole::FunctionName: {
          auto it = functions_.find(text);
          if (it != functions_.end()) in.target = it->second;
          break;
        }
        case OperandRole::LabelName:
        case OperandRole::Unused: break;
      }
    }
    if (stmt.type == StmtType::Ret) in.op = Opcode::RetValue;
    // A call without a result name discards a returned value quietly.
    if (stmt.type == StmtType::Call) in.c = stmt.operand2.empty() ? 1 : 0;
    return in;
  }

  // A comparison whose destination the next statement jumps on becomes one step, so do
  // an addition or subtraction with a goto after it, a multiplication with an addition
  // after it, and a run of params with the call after it. Nothing can land inside any of
  // them: jumps land after labels, returns after calls. The checked and unchecked
  // comparisons fuse alike: the jump's only operand is the comparison's destination,
  // which that checks.
  void fuse() {
    std::vector<Instruction>& code = result_.code;
    const std::size_t statements = code.size() - 1;
    for (std::size_t i = 0; i + 1 < statements; ++i) {
      const Instruction& jump = code[i + 1];
      std::optional<Opcode> fused;
      if (jump.op == Opcode::CondGoto || jump.op == Opcode::CondGotoUnchecked) {
        // The destination is a name's slot: an equal slot is the same name.
        const Opcode with_jump = info(code[i].op).with_jump;
        if (jump.b == code[i].a && with_jump != code[i].op) fused = with_jump;
      } else if (jump.op == Opcode::Goto) {
        if (code[i].op == Opcode::AddUnchecked) fused = Opcode::AddThenGoto;
        if (code[i].op == Opcode::SubUnchecked) fused = Opcode::SubThenGoto;
      } else if (jump.op == Opcode::AddUnchecked && code[i].op == Opcode::MulUnchecked) {
        code[i].op = Opcode::MulThenAdd;
        continue;
      }
      if (!fused) continue;
      code[i].op = *fused;
      code[i].target = jump.target;
    }
    for (std::size_t i = 0; i < statements; ++i) {
      // Only the first of a run: those before it may have become its call already.
      auto is_param = [](Opcode op) {
        return op == Opcode::Param || op == Opcode::ParamsCall || op == Opcode::ParamsCallUnchecked;
      };
      if (code[i].op != Opcode::Param || (i > 0 && is_param(code[i - 1].op))) continue;
      std::size_t call = i;
      bool proven = true;
      for (; call < statements && code[call].op == Opcode::Param; ++call) {
        proven = proven && proven_params_[call];
      }
      if (call < statements && code[call].op == Opcode::Call) {
        code[i].op = proven ? Opcode::ParamsCallUnchecked : Opcode::ParamsCall;
        code[i].b = static_cast<std::uint32_t>(call - i);
        code[i].target = static_cast<std::uint32_t>(call);
      }
    }
  }

  // Slots: names, then constants, then the one that never holds a value.
  void lay_out_frame() {
    auto names = static_cast<std::uint32_t>(scalars_.size());
    auto slots = static_cast<std::uint32_t>(names + constants_.size() + (no_value_slot_ ? 1 : 0));
    result_.slot_count = slots;
    result_.frame_words = frame_words_for(slots);
    result_.initial_frame.assign(result_.frame_words, 0);
    unsigned char* marks = initial_marks();
    for (auto [value, number] : constants_) {
      result_.initial_frame[names + number] = value;
      marks[names + number] = 1;
    }
    for (Instruction& in : result_.code) {
      for (OperandIndex k = 1; k <= 3; ++k) {
        if (info(in.op).fields[k - 1] != Field::Value) continue;
        std::uint32_t& field = k == 1 ? in.a : k == 2 ? in.b : in.c;
        if (field == placeholder_for_no_value) {
          field = slots - 1;
        } else if ((field & provisional_constant) != 0) {
          field = names + (field & ~provisional_constant);
        }
      }
    }
    result_.vector_count = static_cast<std::uint32_t>(vectors_.size());
    result_.frame_bytes = (sizeof(ActivationRecord) + result_.frame_words * sizeof(std::int64_t) +
                           result_.vector_count * sizeof(VectorSlot));
    std::sort(result_.parameter_slots.begin(), result_.parameter_slots.end());
  }

  // The declarations that open the function, up to the first other statement, only
  // declare: nothing can run between them, since no jump lands there and no call
  // returns there. The frame is made with them done. A parameter's declaration stays,
  // since it must reset the argument that the call has bound.
  void declare_on_entry() {
    unsigned char* marks = initial_marks();
    const std::vector<Stmt>& statements = function_.statements;
    std::uint32_t entry = 0;
    while (entry < statements.size() && recognised(statements[entry].type) &&
           statements[entry].type == StmtType::DeclareScalar &&
           !parameter_number(statements[entry].operand1)) {
      marks[result_.code[entry].a] = 1;
      ++entry;
    }
    result_.entry = entry;
  }

  // A statement whose scalars are declared on every path to it cannot fail a
  // declaration test. Where the function is too large to trace every path, what a new
  // frame starts with declared (the constants, the opening declarations) is still
  // declared everywhere: nothing undeclares a scalar.
  void skip_proven_checks() {
    std::vector<Instruction>& code = result_.code;
    proven_params_.assign(code.size(), false);
    auto decide = [&](std::uint32_t index, const auto& declared) {
      Instruction& in = code[index];
      if (in.op == Opcode::Param) proven_params_[index] = declared(in.a);
      const Opcode unchecked = info(in.op).unchecked;
      if (unchecked == in.op) return;
      if (all_tested_marks(mark_tests(in.op), &in, declared)) in.op = unchecked;
    };
    const unsigned char* marks = initial_marks();
    if (auto flow = DeclarationFlow::analyse(code, result_.entry, marks, result_.slot_count)) {
      flow->for_each(code, decide);
      return;
    }
    auto initially = [&](std::uint32_t slot) { return marks[slot] != 0; };
    for (std::uint32_t i = result_.entry; i < code.size(); ++i) decide(i, initially);
  }

  // A division whose operands need no checks and whose divisor is an immediate power
  // of two cannot fail: it becomes shifts. (Immediates are never negative. Other
  // divisors keep the hardware division, which a multiplication by the reciprocal did
  // not beat on the machines measured.)
  void divide_by_shifting() {
    // Constants stand right after the names.
    const std::size_t first_constant = scalars_.size();
    for (Instruction& in : result_.code) {
      if (in.op != Opcode::DivUnchecked && in.op != Opcode::ModUnchecked) continue;
      if (in.c < first_constant || in.c >= first_constant + constants_.size()) continue;
      auto divisor = static_cast<std::uint64_t>(result_.initial_frame[in.c]);
      if (divisor < 2 || (divisor & (divisor - 1)) != 0) continue;
      in.op = in.op == Opcode::DivUnchecked ? Opcode::DivideByPowerOfTwo
                                            : Opcode::RemainderByPowerOfTwo;
      in.target = static_cast<std::uint32_t>(std::countr_zero(divisor));
    }
  }

  // The declared marks of a new frame, one byte a slot; reading a word's bytes through
  // unsigned char is always allowed.
  unsigned char* initial_marks() {
    return reinterpret_cast<unsigned char*>(result_.initial_frame.data() +
                                            declared_offset(result_.slot_count));
  }

  static constexpr std::uint32_t placeholder_for_no_value = missing_target;
  static constexpr std::uint32_t provisional_constant = std::uint32_t{1} << 31;

  const Function& function_;
  const FunctionIndex& functions_;
  NameTable scalars_;
  NameTable vectors_;
  NameTable labels_;
  // Each jump, by its instruction, and the label it names.
  std::vector<std::pair<std::uint32_t, std::string_view>> jumps_;
  std::unordered_map<std::int64_t, std::uint32_t> constants_;
  bool no_value_slot_ = false;
  // Whether the slot each param names is declared on every path to it.
  std::vector<bool> proven_params_;
  TranslatedFunction result_;
};

}  // namespace

FunctionIndex index_functions(const std::vector<Function>& functions) {
  FunctionIndex index;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    index.try_emplace(functions[i].name, static_cast<std::uint32_t>(i));
  }
  return index;
}

TranslatedFunction translate(const Function& function, const FunctionIndex& functions,
                             TranslationOptions options) {
  return Translation(function, functions).run(options);
}
