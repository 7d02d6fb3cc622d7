/*
 * Walks a function's statements as a graph to learn which can run, how many arguments may be
 * queued at each call, and how the function can end. The label index comes first, because the step
 * from a statement to its successors looks jump targets up in it. A forward worklist then carries
 * argument ranges from the entry until none changes, and a pass in statement order gathers the
 * results. When the function has params, a separate backward walk over the same successors finds
 * where a call is certain to follow.
 */
#include "check/function_paths.hpp"

#include <algorithm>
#include <functional>
#include <queue>

#include "program/immediate.hpp"
#include "program/operand_values.hpp"

LabelIndex index_labels(const Function& function) {
  LabelIndex labels;
  for (std::size_t i = 0; i < function.statements.size(); ++i) {
    const Stmt& stmt = function.statements[i];
    // The first label of a name wins, since try_emplace leaves an existing entry alone. The keys
    // are views, so the index must not outlive the text they point to.
    if (stmt.type == StmtType::Label)
      labels.try_emplace(stmt.operand1, static_cast<std::uint32_t>(i));
  }
  return labels;
}

Successors successors(const Function& function, const LabelIndex& labels, std::uint32_t index) {
  const Stmt& stmt = function.statements[index];
  auto target = [&] {
    auto found = labels.find(stmt.operand1);
    return found == labels.end() ? Successors::none : found->second;
  };
  switch (stmt.type) {
    case StmtType::Goto: return {Successors::none, target()};
    case StmtType::Ret: return {};
    case StmtType::CondGoto: {
      const std::string& condition = stmt.operand2;
      // An empty condition or a name can go either way, so it falls through to the two-way result
      // below.
      if (!condition.empty() && is_immediate(condition)) {
        std::optional<std::int64_t> value = immediate_value(condition);
        if (!value) return {};  // fails to resolve
        if (*value == 0) return {index + 1, Successors::none};
        return {Successors::none, target()};
      }
      return {index + 1, target()};
    }
    default: return {index + 1, Successors::none};
  }
}

namespace {

// Past this many changes of one statement's range, a loop that queues params is taken
// to queue any number.
constexpr int changes_before_widening = 8;

// A statement has a call ahead when it is one, or when it neither ends the function nor
// fails and each way on has one: found backwards, each statement counting down its ways
// on that have one. A loop without a call never gets one.
std::vector<bool> calls_ahead(const Function& function, const LabelIndex& labels) {
  const auto size = static_cast<std::uint32_t>(function.statements.size());
  std::vector<bool> ahead(size, false);
  std::vector<std::uint32_t> waiting(size, 0);
  // The ways back into each statement, laid out flat.
  std::vector<std::uint32_t> first_from(size + 1, 0);
  std::vector<Successors> next(size);
  for (std::uint32_t i = 0; i < size; ++i) {
    next[i] = successors(function, labels, i);
    if (next[i].jump == next[i].next) next[i].jump = Successors::none;
    for (std::uint32_t to : {next[i].next, next[i].jump}) {
      if (to < size) ++first_from[to + 1];
    }
  }
  // Turns the counts, stored one place up, into start offsets: with 2, 0 and 1 ways into three
  // statements, 0 2 0 1 becomes 0 2 2 3.
  for (std::uint32_t i = 0; i < size; ++i) first_from[i + 1] += first_from[i];
  std::vector<std::uint32_t> from(first_from[size]);
  std::vector<std::uint32_t> filled(first_from.begin(), first_from.end() - 1);
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < size; ++i) {
    // One way past the last statement is enough to rule a call out, even if the jump would lead to
    // one.
    const bool ends = next[i].next == size ||
                      (next[i].next == Successors::none && next[i].jump == Successors::none);
    for (std::uint32_t to : {next[i].next, next[i].jump}) {
      if (to < size) {
        from[filled[to]++] = i;
        ++waiting[i];
      }
    }
    if (function.statements[i].type == StmtType::Call) {
      ahead[i] = true;
      found.push_back(i);
    } else if (ends) {
      waiting[i] = Successors::none;  // never
    }
  }
  while (!found.empty()) {
    const std::uint32_t at = found.back();
    found.pop_back();
    for (std::uint32_t k = first_from[at]; k < first_from[at + 1]; ++k) {
      const std::uint32_t before = from[k];
      if (ahead[before] || waiting[before] == Successors::none) continue;
      // A conditional jump with two ways on starts at 2, so the first way found to have a call
      // only brings it to 1; it is queued when the second does too.
      if (--waiting[before] == 0) {
        ahead[before] = true;
        found.push_back(before);
      }
    }
  }
  return ahead;
}

}  // namespace

FunctionPaths follow_paths(const Function& function, const LabelIndex& labels) {
  const auto size = static_cast<std::uint32_t>(function.statements.size());
  FunctionPaths paths;
  paths.reached.assign(size, false);
  if (size == 0) {
    paths.empty_function_ends = true;
    return paths;
  }
  std::uint32_t params = 0;
  for (const Stmt& stmt : function.statements) params += stmt.type == StmtType::Param ? 1 : 0;

  std::vector<ArgumentCount> queued(size);
  std::vector<int> changes(size, 0);
  std::vector<bool> pending(size, false);
  // In statement order, so that straight code is worked once.
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> work;
  std::vector<ArgumentCount> at_call(size);
  auto reach = [&](std::uint32_t index, ArgumentCount count) {
    if (index >= size) return;
    ArgumentCount& in = queued[index];
    if (paths.reached[index]) {
      // Paths that meet keep the widest range: {1, 1} joined with {0, 0} gives {0, 1}.
      ArgumentCount met{std::min(in.least, count.least), std::max(in.most, count.most)};
      if (met.least == in.least && met.most == in.most) return;
      // The ninth change jumps to the widest range there is, which no later path can alter, so the
      // worklist is bound to empty.
      if (++changes[index] > changes_before_widening) met = {0, ArgumentCount::unbounded};
      in = met;
    } else {
      paths.reached[index] = true;
      in = count;
    }
    if (!pending[index]) {
      pending[index] = true;
      work.push(index);
    }
  };
  reach(0, {0, 0});
  while (!work.empty()) {
    const std::uint32_t index = work.top();
    work.pop();
    pending[index] = false;
    const Stmt& stmt = function.statements[index];
    ArgumentCount out = queued[index];
    // With a single param inside a loop, the first round leaves it with {1, 1}; coming back makes
    // its entry {0, 1} and its exit {1, 2}, and as 2 exceeds the one param, the upper end becomes
    // unbounded.
    if (stmt.type == StmtType::Param) {
      if (out.least != ArgumentCount::unbounded) ++out.least;
      if (out.most != ArgumentCount::unbounded) ++out.most;
      // More than the params of the function: some loop queues them again and again.
      if (out.most > params) out.most = ArgumentCount::unbounded;
    } else if (stmt.type == StmtType::Call) {
      // Overwritten on each visit; a changed range queues the call again, so the last visit stores
      // the final one. The call uses up the queue, so counting restarts at zero after it.
      at_call[index] = out;
      out = {0, 0};
    }
    Successors next = successors(function, labels, index);
    // Running past the last statement returns without a value.
    if (next.next == size) paths.ends_without_value = paths.ends_without_value.value_or(size - 1);
    if (next.next != Successors::none) reach(next.next, out);
    if (next.jump != Successors::none) reach(next.jump, out);
  }
  for (std::uint32_t i = 0; i < size; ++i) {
    if (!paths.reached[i]) continue;
    const Stmt& stmt = function.statements[i];
    if (stmt.type == StmtType::Call) paths.calls.push_back({i, at_call[i]});
    if (stmt.type == StmtType::Ret) {
      if (stmt.operand1.empty()) {
        // Running past the end has recorded the last index, so an earlier bare `ret` must replace
        // it.
        if (!paths.ends_without_value || *paths.ends_without_value > i)
          paths.ends_without_value = i;
      } else {
        paths.returns_value = true;
      }
    }
  }
  // Left empty for a function without params, so check its size before indexing it.
  if (params != 0) paths.call_ahead = calls_ahead(function, labels);
  return paths;
}
