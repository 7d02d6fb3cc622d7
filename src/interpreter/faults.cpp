// The slow paths of the dispatch loop: finding which fault of a statement comes first
// and reporting it.
#include <cstdlib>
#include <string>

#include "console/messages.hpp"
#include "interpreter/arithmetic.hpp"
#include "interpreter/interpreter.hpp"
#include "program/instruction_set.hpp"

// No case breaks, because each ends in a call that does not return; the abort is reached only by a
// value outside the enum.
void Interpreter::report_fault(Fault fault, const Instruction* at) {
  // Set before the switch, since the reports find their statement by it. A fused comparison at
  // index 7 passes at + 1 for a missing label, so pc becomes 8 and the label is taken from the
  // jump's own statement.
  pc = static_cast<std::uint32_t>(at - call_stack.top().function->code.data());
  switch (fault) {
    case Fault::Undeclared: report_first_fault();
    case Fault::IndexOutOfRange: report_index_out_of_range();
    case Fault::Division: report_division_fault();
    case Fault::MissingLabel: fail(Message::LabelNotFound, {running_statement().operand1});
    case Fault::InvalidVectorSize: {
      const Stmt& stmt = running_statement();
      fail(Message::InvalidVectorSize, {stmt.operand2, stmt.operand1});
    }
    case Fault::OutOfMemory: fail(Message::OutOfMemory);
    case Fault::UndefinedFunction: fail(Message::UndefinedFunction, {running_statement().operand1});
    case Fault::CallNotMade: report_call_not_made();
    case Fault::UndeclaredResult: fail(Message::UndeclaredVariable, {running_statement().operand2});
  }
  std::abort();
}

const Stmt& Interpreter::running_statement() {
  return call_stack.top().function->source->statements[pc];
}

std::int64_t Interpreter::resolve_arg(const Stmt& stmt, OperandIndex operand) {
  ActivationRecord& top = call_stack.top();
  std::uint32_t slot = operand_slot(top.function->code[pc], operand);
  if (!call_stack.declared(top)[slot]) {
    fail(Message::ResolutionFailed, {operand_text(stmt, operand)});
  }
  return call_stack.values(top)[slot];
}

bool Interpreter::is_declared_scalar(std::uint32_t slot) {
  return call_stack.declared(call_stack.top())[slot] != 0;
}

bool Interpreter::is_declared_vector(std::uint32_t slot) {
  // Null elements mark an undeclared vector, the same test the loop's element() makes.
  return call_stack.vectors(call_stack.top())[slot].elements != nullptr;
}

// The fast checks join several declared marks into one test, which loses the culprit. This goes
// through the operands again, one by one: those the statement resolves come first, then the names
// it checks, so with both kinds undeclared ResolutionFailed is reported, not UndeclaredVariable.
void Interpreter::report_first_fault() {
  const Stmt& stmt = running_statement();
  const Instruction& in = call_stack.top().function->code[pc];
  const StatementInfo& row = info(stmt.type);
  for (OperandIndex operand : row.resolved) {
    // Called for its failure alone; the value is dropped. Operand 0 marks an unused entry.
    if (operand != 0) resolve_arg(stmt, operand);
  }
  for (DeclarationCheck check : row.checks) {
    if (check.operand == 0) continue;
    std::uint32_t slot = operand_slot(in, check.operand);
    bool declared =
        check.space == NameSpace::Scalar ? is_declared_scalar(slot) : is_declared_vector(slot);
    if (!declared) fail(Message::UndeclaredVariable, {operand_text(stmt, check.operand)});
  }
  // The fast checks found a fault that the statement's own order does not: the two
  // disagree, which is a defect of the engine, not of the program.
  std::abort();
}

void Interpreter::report_index_out_of_range() {
  const Stmt& stmt = running_statement();
  const Instruction& in = call_stack.top().function->code[pc];
  // The position is the last value operand the statement resolves; the vector is its
  // first name but for a load, which names its destination first.
  bool load = stmt.type == StmtType::LoadElement;
  // Read as signed, so an index of -1 is shown as -1, although the range check compares it as
  // unsigned.
  std::int64_t position = call_stack.values(call_stack.top())[load ? in.c : in.b];
  fail(Message::IndexOutOfRange, {std::to_string(position), load ? stmt.operand2 : stmt.operand1});
}

// The operands are still in their slots, even where the destination is one of them, because the
// loop checks a division before it stores the quotient.
void Interpreter::report_division_fault() {
  const Instruction& in = call_stack.top().function->code[pc];
  const std::int64_t* values = call_stack.values(call_stack.top());
  fail(check_division(values[in.b], values[in.c]) == DivisionCheck::ByZero
           ? Message::DivisionByZero
           : Message::DivisionOverflow);
}

// Expects the caller's frame on top and its arguments still queued: call_with_queue pops a pushed
// callee first and shrinks the queue only after binding.
void Interpreter::report_call_not_made() {
  ActivationRecord& top = call_stack.top();
  const Function& caller = *top.function->source;
  GrowableArray<QueuedParam>& params = call_stack.params();
  for (std::size_t k = top.param_base; k < params.size(); ++k) {
    if (!call_stack.declared(top)[params[k].slot]) {
      // The name comes from the statement that queued the argument, not from the call at pc.
      fail(Message::ResolutionFailed, {caller.statements[params[k].pc].operand1});
    }
  }
  // With every queued argument declared, what stopped the call was the lack of room for its frame.
  fail(Message::CallStackOverflow);
}
