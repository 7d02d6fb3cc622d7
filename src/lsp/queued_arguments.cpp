/*
 * Pairs params with their call in one pass: their indices wait until a call takes them all,
 * numbered from 0. Params at 2 and 3 before a call at 4 give {2, 4, 0} and {3, 4, 1}.
 */
#include "lsp/queued_arguments.hpp"

std::vector<QueuedArgument> queued_arguments(const FunctionSite& function) {
  std::vector<QueuedArgument> queued;
  std::vector<std::uint32_t> waiting;
  for (std::uint32_t i = 0; i < function.statements.size(); ++i) {
    switch (function.statements[i].type) {
      case StmtType::Param: waiting.push_back(i); break;
      case StmtType::Call:
        for (std::uint32_t k = 0; k < waiting.size(); ++k) queued.push_back({waiting[k], i, k});
        waiting.clear();
        break;
      case StmtType::Label:
      case StmtType::Goto:
      case StmtType::CondGoto:
      case StmtType::Ret: waiting.clear(); break;
      default: break;
    }
  }
  return queued;
}
