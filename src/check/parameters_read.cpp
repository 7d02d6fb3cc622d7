#include "check/parameters_read.hpp"

#include <algorithm>
#include <vector>

#include "program/parameter_name.hpp"

namespace {

// The $k an operand names, for the roles that use a scalar.
std::optional<std::uint64_t> parameter_used(const Stmt& stmt, OperandIndex operand) {
  OperandRole role = info(stmt.type).roles[operand - 1];
  if (role != OperandRole::Value && role != OperandRole::ScalarName) return std::nullopt;
  return parameter_number(operand_text(stmt, operand));
}

// The highest $k that running the statement reads or checks, which fails when no call
// bound it: its resolved values and its scalars' declaration tests.
ParameterRead highest_read_by(const Stmt& stmt) {
  ParameterRead read;
  auto consider = [&](OperandIndex operand) {
    if (operand == 0) return;
    auto k = parameter_used(stmt, operand);
    if (k && *k + 1 > read.count) read = {*k + 1, stmt.line, operand};
  };
  const StatementInfo& row = info(stmt.type);
  for (OperandIndex operand : row.resolved) consider(operand);
  for (DeclarationCheck check : row.checks) {
    if (check.space == NameSpace::Scalar) consider(check.operand);
  }
  return read;
}

// Where a path's certainty stops: a call may not come back, a declaration of a $k binds
// it, and an unknown statement is not judged.
bool stops_certainty(const Stmt& stmt) {
  if (!recognised(stmt.type)) return true;
  if (stmt.type == StmtType::Call) return true;
  return stmt.type == StmtType::DeclareScalar && parameter_number(stmt.operand1);
}

}  // namespace

ParameterRead highest_parameter_read(const Function& function) {
  ParameterRead read;
  for (const Stmt& stmt : function.statements) {
    if (!recognised(stmt.type)) continue;
    for (OperandIndex operand = 1; operand <= 3; ++operand) {
      auto k = parameter_used(stmt, operand);
      if (k && *k + 1 > read.count) read = {*k + 1, stmt.line, operand};
    }
  }
  return read;
}

ParameterRead parameter_read_on_every_path(const Function& function, const LabelIndex& labels) {
  const auto size = static_cast<std::uint32_t>(function.statements.size());
  if (size == 0) return {};
  // Each statement's count only grows, from what it reads itself towards the least of
  // its ways on, so a loop without a read keeps what it reads: the least fixed point.
  std::vector<ParameterRead> own(size), surely(size);
  std::vector<Successors> next(size);
  std::vector<bool> stops(size);
  std::vector<std::vector<std::uint32_t>> from(size);
  for (std::uint32_t i = 0; i < size; ++i) {
    const Stmt& stmt = function.statements[i];
    stops[i] = stops_certainty(stmt);
    if (!stops[i]) own[i] = highest_read_by(stmt);
    surely[i] = own[i];
    next[i] = successors(function, labels, i);
    for (std::uint32_t to : {next[i].next, next[i].jump}) {
      if (to < size) from[to].push_back(i);
    }
  }
  auto least_on = [&](std::uint32_t i) {
    ParameterRead least;
    bool first = true;
    for (std::uint32_t to : {next[i].next, next[i].jump}) {
      if (to == Successors::none) continue;
      if (to >= size) return ParameterRead{};  // runs past the end
      if (first || surely[to].count < least.count) least = surely[to];
      first = false;
    }
    return least;  // none when it ends
  };
  std::vector<std::uint32_t> pending(size);
  for (std::uint32_t i = 0; i < size; ++i) pending[i] = i;  // the last first
  std::vector<bool> queued(size, true);
  std::size_t budget = std::size_t{1} << 22;  // statements weighed
  while (!pending.empty()) {
    if (budget-- == 0) return {};
    std::uint32_t i = pending.back();
    pending.pop_back();
    queued[i] = false;
    if (stops[i]) continue;
    ParameterRead on = least_on(i);
    if (on.count <= surely[i].count) continue;
    surely[i] = on;
    for (std::uint32_t back : from[i]) {
      if (!queued[back]) {
        queued[back] = true;
        pending.push_back(back);
      }
    }
  }
  return surely[0];
}
