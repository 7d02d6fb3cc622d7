/*
 * Rebuilds the names of a translated function's slots by walking its statements and its
 * instructions side by side: the statement gives the name, the instruction at the same index gives
 * the slot. The constructor fills both lists once, and the slot lookups search them in order. The
 * declaration lookups go back to the source statements instead, so a name can have a slot and yet
 * no declaration. The function passed in is kept by reference and must outlive the layout.
 */
#include "debug/frame_layout.hpp"

#include <algorithm>

#include "program/immediate.hpp"
#include "program/instruction_set.hpp"

namespace {

std::optional<std::uint32_t> find(const std::vector<FrameLayout::Name>& names,
                                  std::string_view name) {
  auto it = std::find_if(names.begin(), names.end(),
                         [&](const FrameLayout::Name& entry) { return entry.name == name; });
  if (it == names.end()) return std::nullopt;
  return it->slot;
}

// Gives an index into the function's statements, not a line number of the program.
std::optional<std::size_t> declaration(const Function& function, StmtType type,
                                       std::string_view name) {
  for (std::size_t i = 0; i < function.statements.size(); ++i) {
    const Stmt& stmt = function.statements[i];
    if (stmt.type == type && stmt.operand1 == name) return i;
  }
  return std::nullopt;
}

}  // namespace

FrameLayout::FrameLayout(const TranslatedFunction& function) : function_(function) {
  const std::vector<Stmt>& statements = function.source->statements;
  // Marked by slot, so a scalar used in statements 2 and 5 is listed once, at 2.
  std::vector<bool> scalar_seen(function.slot_count, false);
  std::vector<bool> vector_seen(function.vector_count, false);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const Stmt& stmt = statements[i];
    // Skipped without shifting `i`, so code[i] still belongs to statements[i].
    if (!recognised(stmt.type)) continue;
    const Instruction& in = function.code[i];
    const StatementInfo& row = info(stmt.type);
    for (OperandIndex k = 1; k <= 3; ++k) {
      const std::string& text = operand_text(stmt, k);
      OperandRole role = row.roles[k - 1];
      std::uint32_t slot = operand_slot(in, k);
      // A Value operand may be a name or an immediate; only a name belongs in the list.
      bool scalar =
          role == OperandRole::ScalarName || (role == OperandRole::Value && !is_immediate(text));
      if (scalar && !scalar_seen[slot]) {
        scalar_seen[slot] = true;
        scalars_.push_back({text, slot});
      } else if (role == OperandRole::VectorName && !vector_seen[slot]) {
        vector_seen[slot] = true;
        vectors_.push_back({text, slot});
      }
    }
  }
}

std::optional<std::uint32_t> FrameLayout::scalar_slot(std::string_view name) const {
  return find(scalars_, name);
}

std::optional<std::uint32_t> FrameLayout::vector_slot(std::string_view name) const {
  return find(vectors_, name);
}

std::optional<std::size_t> FrameLayout::vector_declaration(std::string_view name) const {
  return declaration(*function_.source, StmtType::DeclareVector, name);
}

std::optional<std::size_t> FrameLayout::scalar_declaration(std::string_view name) const {
  return declaration(*function_.source, StmtType::DeclareScalar, name);
}
