/*
 * Finds faults that depend on the paths through a function and on how functions call each other:
 * names not declared, parameters not bound, wrong argument counts and results that never come.
 * check_flow first gathers facts on each function, then merges the argument counts of all calls
 * into one Callers per callee while check_call judges each call. Only then does FunctionFlow go
 * through each function, since whether $k is bound depends on every call. It asks twice whether a
 * name is declared at a statement, once for every path and once for some path: failing the first
 * is a fault, failing both usually a certain one.
 */
#include "check/flow_check.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "check/check_messages.hpp"
#include "check/function_paths.hpp"
#include "check/parameters_read.hpp"
#include "check/statement_spans.hpp"
#include "interpreter/declaration_flow.hpp"
#include "interpreter/translated_function.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"
#include "program/parameter_name.hpp"

namespace {

using enum Severity;

// Empty operands and numbers need no declaration, so nothing is asked about them.
bool is_name(std::string_view text) { return !text.empty() && !is_immediate(text); }

// What the calls of one function pass it.
struct Callers {
  bool called = false;
  bool started_by_run = false;  // main's first frame, which binds nothing
  // least starts at its top and most at zero, so the first add sets both. Calls with 1 and 3
  // arguments give least 1 and most 3: $0 is always bound, $1 and $2 sometimes, $3 never.
  std::uint32_t least = ArgumentCount::unbounded;
  std::uint32_t most = 0;
  struct Site {
    std::size_t line;
    ArgumentCount arguments;
  };
  std::vector<Site> sites;
  std::optional<Site> fewest;  // a site that passes the fewest

  // Widens the range without recording a site. The start of main by the run comes in this way, as
  // there is no call line to point to.
  void add(ArgumentCount arguments) {
    called = true;
    least = std::min(least, arguments.least);
    most = std::max(most, arguments.most);
  }
  void add(Site site) {
    add(site.arguments);
    // The strict comparison keeps the earliest added site among those with equally few arguments.
    if (!fewest || site.arguments.least < fewest->arguments.least) fewest = site;
    sites.push_back(site);
  }
};

// Later passes keep pointers to these by function, so the vector that holds them must not grow
// once they are handed out.
struct FunctionFacts {
  LabelIndex labels;
  FunctionPaths paths;
  ParameterRead parameters;                // the highest $k used anywhere
  ParameterRead parameters_on_every_path;  // the highest $k read on every path
};

std::string plural_arguments(std::uint64_t count) {
  std::string text = std::to_string(count);
  text += count == 1 ? " argument" : " arguments";
  return text;
}

// The names of one name space of a function, numbered in the order met, with the line of
// each one's first declaration.
struct NamedSlots {
  // Keys and names are views into the program's statements, which must outlive this table.
  std::unordered_map<std::string_view, std::uint32_t> slots;
  std::vector<std::string_view> names;
  std::vector<std::size_t> declared_at;  // 0: never declared
  std::optional<std::vector<std::string_view>> declared_names;

  std::uint32_t size() const { return static_cast<std::uint32_t>(names.size()); }

  std::uint32_t slot(std::string_view name) {
    // The next free number is the count of names so far, so a slot is also the index into names
    // and declared_at; the two must grow together.
    auto [it, added] = slots.try_emplace(name, size());
    if (added) {
      names.push_back(name);
      declared_at.push_back(0);
    }
    return it->second;
  }

  void declare(std::string_view name, std::size_t line) {
    std::uint32_t at = slot(name);
    // Only the first declaration's line is kept. Lines count from 1, which leaves 0 free to mean
    // never declared.
    if (declared_at[at] == 0) declared_at[at] = line;
  }

  // Gathered once, for the hints.
  const std::vector<std::string_view>& declared() {
    // The list is not refreshed, so the first call must come after the last declare; here only
    // report asks for it, when all names are known.
    if (!declared_names) {
      declared_names.emplace();
      for (std::uint32_t at = 0; at < size(); ++at) {
        if (declared_at[at] != 0) declared_names->push_back(names[at]);
      }
    }
    return *declared_names;
  }
};

// How a statement uses the name, which picks the message: a value read, a param's argument, a
// scalar written to, a vector, or the name that takes a call's result.
enum class Use : std::uint8_t { Value, Argument, Destination, Vector, Result };

struct Query {
  std::uint32_t statement;
  OperandIndex operand;
  Use use;
  std::uint32_t slot;
};

class FunctionFlow {
 public:
  // `callee_facts` holds, by statement, the facts of a call's callee; null elsewhere.
  FunctionFlow(const Function& function, const FunctionFacts& facts, const Callers& callers,
               const std::vector<const FunctionFacts*>& callee_facts, const ProgramLines& lines,
               Findings& findings)
      : function_(function),
        facts_(facts),
        callers_(callers),
        callee_facts_(callee_facts),
        lines_(lines),
        findings_(findings) {}

  // A query becomes a finding when the name is not declared on every path; whether it is declared
  // on some path then separates "may be undeclared" from "on no path". For example, x declared in
  // one branch only and read after the join fails the first test and passes the second.
  void check() {
    name_slots();
    if (queries_.empty()) return;
    std::vector<Instruction> code = flow_code();
    std::vector<unsigned char> every_start(slot_count(), 0);
    std::vector<unsigned char> some_start(slot_count(), 0);
    // Only parameters can count as declared at the start; other scalars and all vectors begin
    // undeclared. With least 1 and most 3, $1 starts as 0 for every path and 1 for some path.
    for (std::uint32_t slot = 0; slot < scalars_.size(); ++slot) {
      auto k = parameter_number(scalars_.names[slot]);
      if (!k) continue;
      // A function nothing calls is held to no calls: its parameters pass as bound.
      every_start[slot] = !callers_.called || *k < callers_.least;
      some_start[slot] = !callers_.called || *k < callers_.most;
    }
    auto every = DeclarationFlow::analyse(code, 0, every_start.data(), slot_count());
    auto some = DeclarationFlow::analyse(code, 0, some_start.data(), slot_count(),
                                         DeclarationFlow::Paths::Some);
    // A function too large to follow within the budget is not judged on its paths.
    if (!every || !some) return;
    std::vector<bool> on_every = answers(*every, code);
    std::vector<bool> on_some = answers(*some, code);
    for (std::size_t q = 0; q < queries_.size(); ++q) {
      // `* t, x, x` is one fault of x, not two.
      bool repeated = q > 0 && queries_[q - 1].statement == queries_[q].statement &&
                      queries_[q - 1].slot == queries_[q].slot;
      if (!on_every[q] && !repeated) report(queries_[q], !on_some[q]);
    }
  }

 private:
  std::uint32_t slot_count() const { return scalars_.size() + vectors_.size(); }

  void ask(std::uint32_t statement, OperandIndex operand, Use use, std::uint32_t slot) {
    queries_.push_back({statement, operand, use, slot});
  }

  // Gives every name a slot, the scalars first, and lists what to ask of each statement.
  void name_slots() {
    const auto& statements = function_.statements;
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const Stmt& stmt = statements[i];
      if (!recognised(stmt.type)) continue;
      const StatementInfo& row = info(stmt.type);
      if (stmt.type == StmtType::DeclareScalar) scalars_.declare(stmt.operand1, stmt.line);
      if (stmt.type == StmtType::DeclareVector) vectors_.declare(stmt.operand1, stmt.line);
      for (OperandIndex operand : row.resolved) {
        // Operand 0 marks an entry of the row that names no operand.
        if (operand != 0 && is_name(operand_text(stmt, operand))) {
          ask(i, operand, Use::Value, scalars_.slot(operand_text(stmt, operand)));
        }
      }
      if (stmt.type == StmtType::Param && is_name(stmt.operand1)) {
        ask(i, 1, Use::Argument, scalars_.slot(stmt.operand1));
      }
      for (DeclarationCheck check : row.checks) {
        if (check.operand == 0) continue;
        const std::string& name = operand_text(stmt, check.operand);
        if (check.space == NameSpace::Scalar) {
          ask(i, check.operand, Use::Destination, scalars_.slot(name));
        } else {
          ask(i, check.operand, Use::Vector, vectors_.slot(name));
        }
      }
      if (stmt.type == StmtType::Call && !stmt.operand2.empty()) {
        const FunctionFacts* callee = callee_facts_[i];
        // A call that finds no function, or whose callee returns no value, stores nothing, so its
        // result name is not asked about.
        if (callee != nullptr && callee->paths.returns_value)
          ask(i, 2, Use::Result, scalars_.slot(stmt.operand2));
      }
    }
    // Vector slots follow the scalar ones.
    for (Query& query : queries_) {
      if (query.use == Use::Vector) query.slot += scalars_.size();
    }
  }

  // The function as the declaration flow reads it: declarations, and the ways on.
  std::vector<Instruction> flow_code() const {
    const auto& statements = function_.statements;
    // One instruction for each statement, so that an index means the same in both. Label stays for
    // a statement that declares nothing and simply goes on to the next.
    std::vector<Instruction> code(statements.size(), Instruction{Opcode::Label});
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const Stmt& stmt = statements[i];
      if (stmt.type == StmtType::DeclareScalar) {
        // name_slots has given every declared name a slot, so this lookup finds it; it must have
        // run before.
        code[i] = {Opcode::DeclareScalar, scalars_.slots.at(stmt.operand1)};
        continue;
      }
      if (stmt.type == StmtType::DeclareVector) {
        // Vectors share the scalars' opcode and differ only by slot, so a scalar and a vector of
        // one name stay apart.
        code[i] = {Opcode::DeclareScalar, scalars_.size() + vectors_.slots.at(stmt.operand1)};
        continue;
      }
      Successors next = successors(function_, facts_.labels, i);
      // No way on ends the path, a jump alone is a Goto, and a jump beside a next statement is a
      // CondGoto.
      if (next.next == Successors::none && next.jump == Successors::none) {
        code[i].op = Opcode::Ret;
      } else if (next.jump != Successors::none) {
        code[i].op = next.next == Successors::none ? Opcode::Goto : Opcode::CondGoto;
        code[i].target = next.jump;
      }
    }
    return code;
  }

  std::vector<bool> answers(const DeclarationFlow& flow,
                            const std::vector<Instruction>& code) const {
    std::vector<bool> declared(queries_.size(), false);
    // One cursor moves through the queries along with the flow. This needs the indices in
    // ascending order with none skipped that has a query; otherwise the cursor would stop and
    // leave the rest false.
    std::size_t q = 0;
    flow.for_each(code, [&](std::uint32_t index, const auto& is_declared) {
      for (; q < queries_.size() && queries_[q].statement == index; ++q) {
        declared[q] = is_declared(queries_[q].slot);
      }
    });
    return declared;
  }

  SourceRange whole_line(std::size_t line) const { return {line, 1, lines_.line(line).size() + 1}; }

  // The order of the cases matters. Vectors go first because their slots are shifted, then
  // parameters, since $k without a declaration of its own is bound by calls; results, vectors used
  // as values and plain scalars follow.
  void report(const Query& query, bool on_no_path) {
    const Stmt& stmt = function_.statements[query.statement];
    StatementSpans spans = statement_spans(lines_.line(stmt.line), stmt.line);
    // Operands count from 1, the spans from 0.
    SourceRange where = spans.operands[query.operand - 1];
    const std::string& name = operand_text(stmt, query.operand);
    if (query.use == Use::Vector) {
      // Takes the shift off again to index the vectors' own table.
      std::uint32_t vector_slot = query.slot - scalars_.size();
      if (on_no_path) {
        auto added = findings_.add(CheckKind::Undeclared, Error, where,
                                   CheckMessage::UndeclaredVector, {name, function_.name});
        if (auto near = findings_.near(name, vectors_.declared())) added.hint(*near, where);
      } else {
        findings_
            .add(CheckKind::MaybeUndeclared, Warning, where, CheckMessage::MaybeUndeclaredVector,
                 {name, function_.name})
            .note(whole_line(vectors_.declared_at[vector_slot]), CheckMessage::DeclaredHere,
                  {name});
      }
      return;
    }
    const std::size_t declared_at = scalars_.declared_at[query.slot];
    // An argument is resolved by the next call: the fault is certain only when every way
    // on meets one, and a declaration between the param and the call would prevent it.
    Severity certain = Error;
    if (query.use == Use::Argument) {
      // A declaration anywhere in the function turns "on no path" into "may be": with x declared
      // between param x and the call, x is undeclared at the param but can be resolved by the
      // call.
      on_no_path = on_no_path && declared_at == 0;
      if (!facts_.paths.call_ahead[query.statement]) certain = Warning;
    }
    auto k = parameter_number(name);
    if (k && declared_at == 0) {
      report_parameter(where, name, *k, on_no_path, certain);
      return;
    }
    // Looks the name up with find, since slot would add a new entry for a name that is no vector.
    auto vector_named = vectors_.slots.find(name);
    bool a_vector =
        vector_named != vectors_.slots.end() && vectors_.declared_at[vector_named->second] != 0;
    if (query.use == Use::Result) {
      report_result(stmt, where, name, on_no_path, declared_at);
      return;
    }
    // Applies only when no path declares a scalar of that name. A destination is left out because
    // the messages speak of a value that is read.
    if (on_no_path && a_vector && query.use != Use::Destination) {
      findings_
          .add(CheckKind::VectorAsValue, certain, where,
               query.use == Use::Argument ? CheckMessage::VectorArgument
                                          : CheckMessage::VectorAsValue,
               {name})
          .note(whole_line(vectors_.declared_at[vector_named->second]),
                CheckMessage::DeclaredAsVector, {name});
      return;
    }
    bool value = query.use != Use::Destination;
    if (on_no_path) {
      auto added =
          findings_.add(CheckKind::Undeclared, certain, where,
                        value ? CheckMessage::UndeclaredValue : CheckMessage::UndeclaredScalar,
                        {name, function_.name});
      // A name such as -5 gets here because it is not an immediate. The note on negative numbers
      // explains it better than a similar name would.
      if (name.size() > 1 && name[0] == '-' && is_immediate(std::string_view(name).substr(1))) {
        added.note(where, CheckMessage::NoNegativeImmediates);
      } else if (auto near = findings_.near(name, scalars_.declared())) {
        added.hint(*near, where);
      }
      return;
    }
    auto added = findings_.add(
        CheckKind::MaybeUndeclared, Warning, where,
        value ? CheckMessage::MaybeUndeclaredValue : CheckMessage::MaybeUndeclaredScalar,
        {name, function_.name});
    if (declared_at != 0) added.note(whole_line(declared_at), CheckMessage::DeclaredHere, {name});
  }

  void report_parameter(SourceRange where, const std::string& name, std::uint64_t k,
                        bool on_no_path, Severity certain) {
    if (on_no_path) {
      // A function without callers has its parameters taken as bound, so a fault with no call
      // sites means that only the run starts this function.
      if (callers_.sites.empty()) {
        findings_.add(CheckKind::UnboundParameter, certain, where, CheckMessage::UnboundInMain,
                      {name});
        return;
      }
      auto added =
          findings_.add(CheckKind::UnboundParameter, certain, where, CheckMessage::UnboundParameter,
                        {name, function_.name, plural_arguments(callers_.most)});
      std::size_t noted = 0;
      for (const Callers::Site& site : callers_.sites) {
        // At most three calls are shown, however many there are.
        if (noted++ == 3) break;
        added.note(whole_line(site.line), CheckMessage::CalledHere,
                   {plural_arguments(site.arguments.most)});
      }
      if (callers_.started_by_run) added.note(where, CheckMessage::RunStartsMain);
      return;
    }
    auto added = findings_.add(CheckKind::MaybeUnboundParameter, Warning, where,
                               CheckMessage::MaybeUnboundParameter, {name, function_.name});
    // The run passes nothing, so it alone explains why any parameter may be unbound, and no call
    // needs to be shown.
    if (callers_.started_by_run) {
      added.note(where, CheckMessage::RunStartsMain);
      return;
    }
    // The call with the fewest arguments is the clearest witness: passing 1 argument, it leaves $1
    // unbound, as 1 <= 1.
    if (callers_.fewest && callers_.fewest->arguments.least <= k) {
      added.note(whole_line(callers_.fewest->line), CheckMessage::CalledHere,
                 {plural_arguments(callers_.fewest->arguments.least)});
    }
  }

  void report_result(const Stmt& call, SourceRange where, const std::string& name, bool on_no_path,
                     std::size_t declared_at) {
    // The index comes from the address, so call must be the element of function_.statements
    // itself, not a copy. The entry is not null, as name_slots asks about a result only where
    // there is a callee.
    const FunctionFacts& callee = *callee_facts_[&call - function_.statements.data()];
    // The fault comes with the value: certain only when every way out of the callee has one.
    if (on_no_path && !callee.paths.can_end_without_value()) {
      findings_.add(CheckKind::Undeclared, Error, where, CheckMessage::UndeclaredResult,
                    {name, call.operand1});
      return;
    }
    auto added = findings_.add(CheckKind::MaybeUndeclared, Warning, where,
                               CheckMessage::MaybeUndeclaredResult, {name, call.operand1});
    if (declared_at != 0) added.note(whole_line(declared_at), CheckMessage::DeclaredHere, {name});
  }

  const Function& function_;
  const FunctionFacts& facts_;
  const Callers& callers_;
  const std::vector<const FunctionFacts*>& callee_facts_;
  const ProgramLines& lines_;
  Findings& findings_;
  NamedSlots scalars_;
  NamedSlots vectors_;          // their slots in the flow follow the scalars'
  std::vector<Query> queries_;  // in statement order
};

}  // namespace

namespace {

// A call held against its callee: the number of arguments, and the value it takes.
void check_call(const Stmt& call, std::uint64_t arguments, bool exact, const Function& callee,
                const FunctionFacts& facts, const ProgramLines& lines, Findings& findings) {
  StatementSpans spans = statement_spans(lines.line(call.line), call.line);
  auto whole_line = [&](std::size_t line) {
    return SourceRange{line, 1, lines.line(line).size() + 1};
  };
  auto read_here = [&](const ParameterRead& read) {
    return statement_spans(lines.line(read.line), read.line).operands[read.operand - 1];
  };
  const std::uint64_t read = facts.parameters.count;
  const ParameterRead& surely = facts.parameters_on_every_path;
  // The certain case goes first, as the next one would also match it with a mere warning. If the
  // callee reads $0 on every path and $2 on some, the counts are 1 and 3: passing 0 arguments is
  // an error, 1 or 2 a warning, 3 fits, and 4 is too many. A count above `arguments` is at least
  // 1, so count - 1 cannot wrap.
  if (exact && arguments < surely.count) {
    findings
        .add(CheckKind::Arity, Error, spans.operands[0], CheckMessage::TooFewArgumentsForCertain,
             {plural_arguments(arguments), callee.name, parameter_name(surely.count - 1)})
        .note(read_here(surely), CheckMessage::ParameterReadHere,
              {parameter_name(surely.count - 1)});
  } else if (exact && arguments < read) {
    findings
        .add(CheckKind::Arity, Warning, spans.operands[0], CheckMessage::TooFewArguments,
             {plural_arguments(arguments), callee.name, parameter_name(read - 1)})
        .note(read_here(facts.parameters), CheckMessage::ParameterReadHere,
              {parameter_name(read - 1)});
  } else if (exact && arguments > read) {
    findings.add(CheckKind::Arity, Warning, spans.operands[0], CheckMessage::TooManyArguments,
                 {plural_arguments(arguments), callee.name, std::to_string(read)});
  }
  // A call without a result name has no use for a value, so its absence is no fault.
  if (call.operand2.empty()) return;
  if (!facts.paths.returns_value) {
    findings.add(CheckKind::MissingReturn, Warning, spans.operands[1],
                 CheckMessage::NeverReturnsValue, {callee.name, call.operand2});
  } else if (facts.paths.can_end_without_value()) {
    auto added = findings.add(CheckKind::MissingReturn, Warning, spans.operands[1],
                              CheckMessage::MayEndWithoutValue, {callee.name, call.operand2});
    // The statement is optional, so the note is added only when there is one to show.
    if (facts.paths.ends_without_value) {
      added.note(whole_line(callee.statements[*facts.paths.ends_without_value].line),
                 CheckMessage::EndsWithoutValueHere, {callee.name});
    }
  }
}

}  // namespace

void check_flow(const std::vector<Function>& functions, const ProgramLines& lines,
                Findings& findings) {
  // Calls, and the run, find the first function of a name.
  std::unordered_map<std::string_view, std::uint32_t> first;
  std::vector<std::string_view> names;
  for (std::uint32_t i = 0; i < functions.size(); ++i) {
    // A later function of the same name gets no entry, so no call counts towards it; its body is
    // still checked, with its parameters taken as bound.
    if (first.try_emplace(functions[i].name, i).second) names.push_back(functions[i].name);
  }
  auto main = first.find("main");
  if (main == first.end()) {
    auto added = findings.add(CheckKind::MissingMain, Error, {1, 1, 1}, CheckMessage::NoMain);
    // The hint carries no range and so no edit: the fault lies with the whole file, and position
    // 1:1 holds no name to replace.
    if (auto near = findings.near("main", names)) added.hint(*near);
  }

  std::vector<FunctionFacts> facts;
  facts.reserve(functions.size());
  for (const Function& function : functions) {
    LabelIndex labels = index_labels(function);
    FunctionPaths paths = follow_paths(function, labels);
    ParameterRead on_every_path = parameter_read_on_every_path(function, labels);
    // The labels are moved only here, after both path analyses have read them.
    facts.push_back(
        {std::move(labels), std::move(paths), highest_parameter_read(function), on_every_path});
  }
  std::vector<Callers> callers(functions.size());
  if (main != first.end()) {
    // The run counts as a call with 0 arguments, so main's least is 0 even if other calls of main
    // pass some.
    callers[main->second].add(ArgumentCount{0, 0});
    callers[main->second].started_by_run = true;
  }
  for (std::uint32_t i = 0; i < functions.size(); ++i) {
    for (const FunctionPaths::CallSite& site : facts[i].paths.calls) {
      const Stmt& call = functions[i].statements[site.statement];
      auto callee = first.find(call.operand1);
      // There is no callee to hold this call against.
      if (callee == first.end()) continue;
      callers[callee->second].add(Callers::Site{call.line, site.arguments});
      bool exact = site.arguments.least == site.arguments.most;
      check_call(call, site.arguments.least, exact, functions[callee->second],
                 facts[callee->second], lines, findings);
    }
  }

  std::vector<const FunctionFacts*> callee_facts;
  for (std::uint32_t i = 0; i < functions.size(); ++i) {
    const Function& function = functions[i];
    // The one buffer is cleared and resized for each function. FunctionFlow keeps a reference to
    // it, so it must stay unchanged until check returns.
    callee_facts.assign(function.statements.size(), nullptr);
    for (std::uint32_t s = 0; s < function.statements.size(); ++s) {
      const Stmt& stmt = function.statements[s];
      if (stmt.type != StmtType::Call) continue;
      auto callee = first.find(stmt.operand1);
      if (callee != first.end()) callee_facts[s] = &facts[callee->second];
    }
    FunctionFlow(function, facts[i], callers[i], callee_facts, lines, findings).check();
  }
}
