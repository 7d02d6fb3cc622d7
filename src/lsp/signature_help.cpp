/*
 * Describes the function that a call, or a param queued for one, is about to reach. signature_help
 * finds the statement at the offset and from it the callee's name; signature then looks the callee
 * up and derives its parameters and description from its body, as the language declares none. The
 * answer is JSON null wherever there is no such statement or callee.
 */
#include "lsp/signature_help.hpp"

#include <set>
#include <string>

#include "check/function_paths.hpp"
#include "lsp/named_operands.hpp"
#include "lsp/queued_arguments.hpp"
#include "program/parameter_name.hpp"

namespace {

// The $k the function reads, in order.
std::set<std::uint64_t> arguments_read(const FunctionSite& function) {
  // Sorted and without repeats, so the last element is the highest k read.
  std::set<std::uint64_t> read;
  const FunctionNames names = function.names();
  for (const StatementSite& site : function.statements) {
    each_operand(names, site, [&](const NamedOperand& operand) {
      if (operand.reference.kind == NameReference::Parameter)
        read.insert(*parameter_number(operand.text));
    });
  }
  return read;
}

std::string what_it_returns(const FunctionSite& function) {
  Function read;
  read.name = function.name;
  for (const StatementSite& site : function.statements) read.statements.push_back(site.statement());
  // The whole function is rebuilt from its lines, because the path check works on the reader's
  // form and not on the outline.
  FunctionPaths paths = follow_paths(read, index_labels(read));
  // Asked first: a function that never returns a value could also end without one, and this is the
  // plainer answer.
  if (!paths.returns_value) return "gives back no value";
  if (paths.can_end_without_value()) return "can end without a value";
  return "gives back a value on every path";
}

nlohmann::json signature(const ProgramOutline& outline, std::string_view callee,
                         std::optional<std::uint32_t> active) {
  const FunctionSite* function = outline.function(callee);
  if (!function) return nullptr;
  std::set<std::uint64_t> read = arguments_read(*function);
  // Each $k up to the last it reads: a call passes them by position.
  const std::uint64_t count = read.empty() ? 0 : *read.rbegin() + 1;
  std::string label = function->name + "(";
  nlohmann::json parameters = nlohmann::json::array();
  std::string reads;
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::string name = parameter_name(k);
    if (k > 0) label += ", ";
    // The pair is the start and end of the name within the label, taken before the name is
    // appended: in f($0, $1) they are 2 to 4 and 6 to 8.
    parameters.push_back({{"label", {label.size(), label.size() + name.size()}}});
    label += name;
    if (read.contains(k)) reads += (reads.empty() ? "reads " : ", ") + name;
  }
  label += ")";
  std::string documentation = reads.empty() ? "reads no argument" : reads;
  documentation += "; " + what_it_returns(*function);
  nlohmann::json help = {
      {"signatures",
       {{{"label", label}, {"documentation", documentation}, {"parameters", parameters}}}},
      {"activeSignature", 0}};
  if (active) help["activeParameter"] = *active;
  return help;
}

}  // namespace

nlohmann::json signature_help(const ProgramOutline& outline, std::size_t offset) {
  const FunctionSite* function = outline.function_at(offset);
  const StatementSite* site = function ? function->statement_at(offset) : nullptr;
  if (!site) return nullptr;
  // The site points into the function's own vector, so the distance from its first element is the
  // statement's index.
  const auto index = static_cast<std::uint32_t>(site - function->statements.data());
  if (site->type == StmtType::Call) return signature(outline, site->statement().operand1, {});
  if (site->type != StmtType::Param) return nullptr;
  // A param that no call takes in a straight run is not in this list and falls through to null.
  for (const QueuedArgument& argument : queued_arguments(*function)) {
    if (argument.param == index) {
      return signature(outline, function->statements[argument.call].statement().operand1,
                       argument.k);
    }
  }
  return nullptr;
}
