#include "interpreter/translator.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "interpreter/call_stack.hpp"
#include "interpreter/interpreter.hpp"
#include "program/characters.hpp"
#include "program/instruction_set.hpp"
#include "program/parameter_name.hpp"

namespace {

// The value of an immediate; none for one without digits or above the 64-bit range.
std::optional<std::int64_t> immediate_value(std::string_view digits) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

// The element count of a vector declaration: optional leading whitespace and sign, then
// the digits, with anything after them ignored. Negative where it is no valid size.
std::int64_t vector_size(std::string_view text) {
  constexpr std::int64_t invalid = -1;
  std::size_t at = 0;
  while (at < text.size() && is_whitespace(text[at])) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), magnitude);
  if (error != std::errc() || magnitude > std::numeric_limits<std::int64_t>::max()) return invalid;
  if (negative && magnitude != 0) return invalid;
  return static_cast<std::int64_t>(magnitude);
}

std::optional<Opcode> fused_jump(StmtType comparison) {
  switch (comparison) {
    case StmtType::Less: return Opcode::LessJump;
    case StmtType::LessEqual: return Opcode::LessEqualJump;
    case StmtType::NotEqual: return Opcode::NotEqualJump;
    case StmtType::Equal: return Opcode::EqualJump;
    case StmtType::GreaterEqual: return Opcode::GreaterEqualJump;
    case StmtType::Greater: return Opcode::GreaterJump;
    default: return std::nullopt;
  }
}

// The form of `op` that leaves out the declared marks, where it has one.
std::optional<Opcode> unchecked_form(Opcode op) {
  switch (op) {
    case Opcode::Copy: return Opcode::CopyUnchecked;
    case Opcode::LoadElement: return Opcode::LoadElementUnchecked;
    case Opcode::StoreElement: return Opcode::StoreElementUnchecked;
    case Opcode::Add: return Opcode::AddUnchecked;
    case Opcode::Sub: return Opcode::SubUnchecked;
    case Opcode::Mul: return Opcode::MulUnchecked;
    case Opcode::Div: return Opcode::DivUnchecked;
    case Opcode::Mod: return Opcode::ModUnchecked;
    case Opcode::Less: return Opcode::LessUnchecked;
    case Opcode::LessEqual: return Opcode::LessEqualUnchecked;
    case Opcode::NotEqual: return Opcode::NotEqualUnchecked;
    case Opcode::Equal: return Opcode::EqualUnchecked;
    case Opcode::GreaterEqual: return Opcode::GreaterEqualUnchecked;
    case Opcode::Greater: return Opcode::GreaterUnchecked;
    case Opcode::Or: return Opcode::OrUnchecked;
    case Opcode::And: return Opcode::AndUnchecked;
    case Opcode::Not: return Opcode::NotUnchecked;
    case Opcode::CondGoto: return Opcode::CondGotoUnchecked;
    case Opcode::RetValue: return Opcode::RetValueUnchecked;
    case Opcode::LessJump: return Opcode::LessJumpUnchecked;
    case Opcode::LessEqualJump: return Opcode::LessEqualJumpUnchecked;
    case Opcode::NotEqualJump: return Opcode::NotEqualJumpUnchecked;
    case Opcode::EqualJump: return Opcode::EqualJumpUnchecked;
    case Opcode::GreaterEqualJump: return Opcode::GreaterEqualJumpUnchecked;
    case Opcode::GreaterJump: return Opcode::GreaterJumpUnchecked;
    default: return std::nullopt;
  }
}

bool recognised(const Stmt& stmt) {
  return static_cast<std::size_t>(stmt.type) < statement_type_count;
}

bool is(const Stmt& stmt, StmtType type) { return recognised(stmt) && stmt.type == type; }

class Translation {
 public:
  Translation(const Function& function, const FunctionIndex& functions)
      : function_(function), functions_(functions) {}

  CompiledFunction run(TranslationOptions options) {
    const std::vector<Stmt>& statements = function_.statements;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      if (is(statements[i], StmtType::Label)) {
        labels_.try_emplace(statements[i].operand1, static_cast<std::uint32_t>(i));
      }
    }
    result_.source = &function_;
    result_.code.reserve(statements.size() + 1);
    for (const Stmt& stmt : statements) result_.code.push_back(translate(stmt));
    result_.code.push_back({Opcode::End});
    if (options.optimize) fuse();
    lay_out_frame();
    if (options.optimize) {
      declare_on_entry();
      skip_proven_checks();
    }
    return std::move(result_);
  }

 private:
  std::uint32_t scalar_slot(std::string_view name) {
    auto [it, added] = scalars_.try_emplace(name, static_cast<std::uint32_t>(scalars_.size()));
    if (added) {
      if (auto k = parameter_number(name)) result_.parameter_slots.emplace_back(*k, it->second);
    }
    return it->second;
  }

  std::uint32_t vector_slot(std::string_view name) {
    return vectors_.try_emplace(name, static_cast<std::uint32_t>(vectors_.size())).first->second;
  }

  // Constants stand after the names in the frame, so until every name is known they
  // carry a provisional number, which lay_out_frame replaces.
  std::uint32_t value_slot(std::string_view text) {
    if (!Interpreter::is_immediate(text)) return scalar_slot(text);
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

  std::uint32_t jump_target(std::string_view label) {
    auto it = labels_.find(label);
    return it == labels_.end() ? missing_target : it->second + 1;
  }

  Instruction translate(const Stmt& stmt) {
    if (!recognised(stmt)) return {Opcode::Unsupported};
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
        case OperandRole::JumpTarget: in.target = jump_target(text); break;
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

  // A comparison whose destination the next statement jumps on becomes one step, and so
  // does a run of params with the call after it. Nothing can land inside either: jumps
  // land after labels, returns after calls.
  void fuse() {
    const std::vector<Stmt>& statements = function_.statements;
    for (std::size_t i = 0; i + 1 < statements.size(); ++i) {
      const Stmt& compare = statements[i];
      const Stmt& jump = statements[i + 1];
      if (!recognised(compare) || !recognised(jump) || jump.type != StmtType::CondGoto) continue;
      std::optional<Opcode> fused = fused_jump(compare.type);
      if (!fused || jump.operand2 != compare.operand1 || Interpreter::is_immediate(jump.operand2)) {
        continue;
      }
      result_.code[i].op = *fused;
      result_.code[i].target = result_.code[i + 1].target;
    }
    for (std::size_t i = 0; i < statements.size(); ++i) {
      if (!is(statements[i], StmtType::Param) || (i > 0 && is(statements[i - 1], StmtType::Param))) {
        continue;
      }
      std::size_t call = i;
      while (call < statements.size() && is(statements[call], StmtType::Param)) ++call;
      if (call < statements.size() && is(statements[call], StmtType::Call)) {
        result_.code[i].op = Opcode::ParamsCall;
        result_.code[i].b = static_cast<std::uint32_t>(call - i);
        result_.code[i].target = static_cast<std::uint32_t>(call);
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
    // Marks are bytes; reading a word's bytes through unsigned char is always allowed.
    auto* marks = reinterpret_cast<unsigned char*>(result_.initial_frame.data() + declared_offset(slots));
    for (auto [value, number] : constants_) {
      result_.initial_frame[names + number] = value;
      marks[names + number] = 1;
    }
    for (Instruction& in : result_.code) {
      const OperandRole* roles = info_of(in);
      if (roles == nullptr) continue;
      for (OperandIndex k = 1; k <= 3; ++k) {
        if (roles[k - 1] != OperandRole::Value) continue;
        std::uint32_t& field = k == 1 ? in.a : k == 2 ? in.b : in.c;
        if (field == placeholder_for_no_value) {
          field = slots - 1;
        } else if ((field & provisional_constant) != 0) {
          field = names + (field & ~provisional_constant);
        }
      }
    }
    result_.vector_count = static_cast<std::uint32_t>(vectors_.size());
    result_.frame_bytes = (
        sizeof(ActivationRecord) + result_.frame_words * sizeof(std::int64_t) +
        result_.vector_count * sizeof(VectorSlot));
    std::sort(result_.parameter_slots.begin(), result_.parameter_slots.end());
  }

  // The declarations that open the function, up to the first other statement, only
  // declare: nothing can run between them, since no jump lands there and no call
  // returns there. The frame is made with them done. A parameter's declaration stays,
  // since it must reset the argument that the call has bound.
  void declare_on_entry() {
    auto* marks = reinterpret_cast<unsigned char*>(result_.initial_frame.data() +
                                                   declared_offset(result_.slot_count));
    const std::vector<Stmt>& statements = function_.statements;
    std::uint32_t entry = 0;
    while (entry < statements.size() && recognised(statements[entry]) &&
           statements[entry].type == StmtType::DeclareScalar &&
           !parameter_number(statements[entry].operand1)) {
      marks[result_.code[entry].a] = 1;
      ++entry;
    }
    result_.entry = entry;
  }

  // Nothing undeclares a scalar, so whatever a new frame starts with declared (the
  // constants, the opening declarations) stays declared wherever the function runs. A
  // statement whose scalars are all of those cannot fail a declaration test.
  void skip_proven_checks() {
    const auto* marks = reinterpret_cast<const unsigned char*>(
        result_.initial_frame.data() + declared_offset(result_.slot_count));
    const std::vector<Stmt>& statements = function_.statements;
    for (std::size_t i = 0; i < statements.size(); ++i) {
      Instruction& in = result_.code[i];
      if (in.op == Opcode::ParamsCall) {
        const Instruction* params = &in;
        if (std::all_of(params, params + in.b, [&](const Instruction& param) {
              return marks[param.a] != 0;
            })) {
          in.op = Opcode::ParamsCallUnchecked;
        }
        continue;
      }
      std::optional<Opcode> unchecked = unchecked_form(in.op);
      if (!unchecked) continue;
      const StatementInfo& row = info(statements[i].type);
      auto proven = [&](OperandIndex operand) {
        return operand == 0 || marks[operand_slot(in, operand)] != 0;
      };
      bool scalars_proven = std::all_of(row.resolved.begin(), row.resolved.end(), proven) &&
          std::all_of(row.checks.begin(), row.checks.end(), [&](DeclarationCheck check) {
            return check.space == NameSpace::Vector || proven(check.operand);
          });
      if (scalars_proven) in.op = *unchecked;
    }
  }

  // The operand roles of the statement an instruction stands for; none for the final
  // End and for unrecognised statements.
  const OperandRole* info_of(const Instruction& in) const {
    auto index = static_cast<std::size_t>(&in - result_.code.data());
    if (index >= function_.statements.size()) return nullptr;
    const Stmt& stmt = function_.statements[index];
    return recognised(stmt) ? info(stmt.type).roles.data() : nullptr;
  }

  static constexpr std::uint32_t placeholder_for_no_value = missing_target;
  static constexpr std::uint32_t provisional_constant = std::uint32_t{1} << 31;

  const Function& function_;
  const FunctionIndex& functions_;
  std::unordered_map<std::string_view, std::uint32_t> scalars_;
  std::unordered_map<std::string_view, std::uint32_t> vectors_;
  std::unordered_map<std::string_view, std::uint32_t> labels_;
  std::unordered_map<std::int64_t, std::uint32_t> constants_;
  bool no_value_slot_ = false;
  CompiledFunction result_;
};

}  // namespace

FunctionIndex index_functions(const std::vector<Function>& functions) {
  FunctionIndex index;
  for (std::size_t i = 0; i < functions.size(); ++i) {
    index.try_emplace(functions[i].name, static_cast<std::uint32_t>(i));
  }
  return index;
}

CompiledFunction translate(const Function& function, const FunctionIndex& functions,
                           TranslationOptions options) {
  return Translation(function, functions).run(options);
}
