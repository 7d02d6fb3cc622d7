/*
 * Keeps what instructions overwrite, so that a run can be stepped back and forward again.
 * record_changes looks at an instruction before it runs, while the old state is still there, and
 * adds one or more changes. undo and redo both go through swap, which exchanges what a change
 * holds with the live state, so the same change serves either direction. The log is bounded by a
 * number of statements and by a budget of saved words; make_room forgets the oldest statements to
 * stay within both.
 */
#include "debug/undo_log.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

void UndoLog::clear() {
  // Undone changes are released as well: the log owns saved vectors, queues and frames, which
  // emptying changes_ alone would not hand back.
  for (std::size_t i = 0; i < changes_.size(); ++i) release(changes_[i]);
  specials_.clear();
  forgotten_ = 0;
  statements_ = 0;
  room_ = 0;
  room_given_ = 0;
  changes_.clear();
  undone_ = 0;
  changes_undone_ = 0;
  saved_words_ = 0;
}

void UndoLog::limit(std::uint64_t statements) {
  limit_ = statements;
  if (limit_ == 0) {
    clear();
    return;
  }
  // Only statements done, older than where the run stands, can be forgotten.
  count_statements();
  while (statements_ > limit_ && done() > 0) forget(1);
  room_ = room_given_ = 0;
}

void UndoLog::queue(std::size_t base) {
  auto* saved = new Saved;
  const GrowableArray<QueuedParam>& params = stack_.params();
  saved->queue.assign(params.data() + base, params.data() + params.size());
  keep_words(saved->queue.size());
  add({.where = saved, .aux = base, .kind = Kind::Queue});
}

// Only ends the room early: queue and returning call this before their change is in the log, so
// forgetting waits for make_room. The statements are counted before the room figures are
// overwritten.
void UndoLog::keep_words(std::uint64_t words) {
  saved_words_ += words;
  if (saved_words_ > saved_budget()) {
    count_statements();
    room_ = room_given_ = 0;
  }
}

void UndoLog::make_room() {
  // Room for a twentieth at once: forgetting is then moving the front now and then.
  const std::uint64_t batch = std::max<std::uint64_t>(1, limit_ / 20);
  count_statements();
  // With a limit_ of 1000 the batch is 50; at 980 statements this asks to forget 30, which leaves
  // 950 when each is one change, and so room for 50.
  if (statements_ + batch > limit_) forget(statements_ + batch - limit_);
  while (statements_ > 0 && saved_words_ > saved_budget()) forget(batch);
  // forget may drop fewer statements than asked, so statements_ can still be above limit_; the
  // inner min keeps the unsigned subtraction from wrapping, and the room is at least 1.
  room_ = std::max<std::uint64_t>(
      1, std::min<std::uint64_t>(limit_ - std::min<std::uint64_t>(limit_, statements_), batch));
  room_given_ = room_;
}

void UndoLog::record_changes(const TranslatedFunction& function, std::uint32_t pc,
                             const std::vector<CallMade>& calls) {
  ActivationRecord& frame = stack_.top();
  const Instruction& in = function.code[pc];
  std::int64_t* values = CallStack::values(frame);
  std::uint8_t* declared = CallStack::declared(frame, function);
  VectorSlot* vectors = CallStack::vectors(frame, function);
  auto element = [&](std::uint32_t vector, std::uint32_t index_slot) {
    // An element out of the vector is a fault, which changes nothing.
    const VectorSlot& slot = vectors[vector];
    // A negative index becomes a huge unsigned number, so one comparison rejects it too: -1 turns
    // into 2^64 - 1.
    const auto index = static_cast<std::uint64_t>(values[index_slot]);
    if (slot.elements == nullptr || index >= slot.length) return;
    add({.where = &vectors[vector],
         .aux = index,
         .other = slot.elements[index],
         .kind = Kind::Element});
  };
  switch (in.op) {
    case Opcode::DeclareScalar:
    case Opcode::Copy:
    case Opcode::CopyUnchecked:
    case Opcode::LoadElement:
    case Opcode::LoadElementUnchecked:
    case Opcode::ReadScalar:
    case Opcode::Add:
    case Opcode::Sub:
    case Opcode::Mul:
    case Opcode::Div:
    case Opcode::Mod:
    case Opcode::Less:
    case Opcode::LessEqual:
    case Opcode::NotEqual:
    case Opcode::Equal:
    case Opcode::GreaterEqual:
    case Opcode::Greater:
    case Opcode::Or:
    case Opcode::And:
    case Opcode::Not:
    case Opcode::LessJump:
    case Opcode::LessEqualJump:
    case Opcode::NotEqualJump:
    case Opcode::EqualJump:
    case Opcode::GreaterEqualJump:
    case Opcode::GreaterJump:
    case Opcode::AddUnchecked:
    case Opcode::SubUnchecked:
    case Opcode::MulUnchecked:
    case Opcode::DivUnchecked:
    case Opcode::ModUnchecked:
    case Opcode::LessUnchecked:
    case Opcode::LessEqualUnchecked:
    case Opcode::NotEqualUnchecked:
    case Opcode::EqualUnchecked:
    case Opcode::GreaterEqualUnchecked:
    case Opcode::GreaterUnchecked:
    case Opcode::OrUnchecked:
    case Opcode::AndUnchecked:
    case Opcode::NotUnchecked:
    case Opcode::LessJumpUnchecked:
    case Opcode::LessEqualJumpUnchecked:
    case Opcode::NotEqualJumpUnchecked:
    case Opcode::EqualJumpUnchecked:
    case Opcode::GreaterEqualJumpUnchecked:
    case Opcode::GreaterJumpUnchecked:
    case Opcode::DivideByPowerOfTwo:
    case Opcode::RemainderByPowerOfTwo:
    case Opcode::AddThenGoto:
    case Opcode::SubThenGoto: scalar(values + in.a, declared + in.a); return;
    // Stores twice: the second target is named by the instruction after this one.
    case Opcode::MulThenAdd:
      scalar(values + in.a, declared + in.a);
      scalar(values + function.code[pc + 1].a, declared + function.code[pc + 1].a);
      return;
    case Opcode::StoreElement:
    case Opcode::StoreElementUnchecked:
    case Opcode::ReadElement: element(in.a, in.b); return;
    case Opcode::DeclareVector: {
      // A size that is no size is a fault that leaves the vector as it was.
      if (function.vector_sizes[in.size_index()] < 0) return;
      // The vector replaced is kept, not freed: the declaration finds its slot empty.
      VectorSlot& slot = vectors[in.a];
      add({.where = &slot,
           .aux = slot.length,
           .other = address_bits<std::int64_t>(slot.elements),
           .kind = Kind::Vector});
      if (slot.elements != nullptr) keep_words(slot.length);
      slot = {nullptr, 0};
      return;
    }
    case Opcode::Param: queue(stack_.params().size()); return;
    case Opcode::Call:
    case Opcode::ParamsCall:
    case Opcode::ParamsCallUnchecked: queue(frame.param_base); return;
    case Opcode::RetValue:
    case Opcode::RetValueUnchecked: {
      // An undeclared value is a fault before the frame goes.
      if (frame.caller == nullptr || declared[in.a] == 0) return;
      ActivationRecord& caller = *frame.caller;
      const std::uint32_t result = caller.function->code[frame.return_pc].result();
      returning(function, calls);
      scalar(CallStack::values(caller) + result, CallStack::declared(caller) + result);
      return;
    }
    case Opcode::Ret:
    case Opcode::End:
      if (frame.caller != nullptr) returning(function, calls);
      return;
    case Opcode::WriteScalar:
    case Opcode::WriteElement:
    case Opcode::Label:
    case Opcode::Goto:
    case Opcode::CondGoto:
    case Opcode::CondGotoUnchecked:
    case Opcode::Unsupported: return;
  }
}

void UndoLog::assigning(std::int64_t* value) {
  if (statements() == 0) return;
  // The position is taken before the push, so it is the one the new change gets. forget relies on
  // specials_ to find changes that do not begin a statement.
  specials_.push_back(position(changes_.size()));
  changes_.push_back({.where = value, .other = *value, .kind = Kind::Value});
}

void UndoLog::pushed() { add({.kind = Kind::Frame}); }

// Saves the frame on top in full before the return takes it away. The queue goes into the log
// ahead of the frame: undo runs backwards and so puts back the frame first, then the parameters it
// had queued.
void UndoLog::returning(const TranslatedFunction& function, const std::vector<CallMade>& calls) {
  ActivationRecord& frame = stack_.top();
  // The params it queued and never passed vanish with it.
  queue(frame.param_base);
  auto* saved = new Saved;
  saved->function = &function;
  saved->record = frame;
  saved->call = calls.back();
  const std::int64_t* values = CallStack::values(frame);
  saved->words.assign(values, values + function.frame_words);
  // Its vectors are kept rather than freed with it.
  VectorSlot* vectors = CallStack::vectors(frame, function);
  saved->vectors.assign(vectors, vectors + function.vector_count);
  keep_words(function.frame_words);
  for (std::uint32_t i = 0; i < function.vector_count; ++i) {
    keep_words(vectors[i].length);
    vectors[i] = {nullptr, 0};
  }
  add({.where = saved, .kind = Kind::Frame});
}

void UndoLog::forget(std::size_t statements) {
  // Nearly every statement is one change: so many changes, up to a statement's first.
  std::size_t end = std::min(statements, changes_.size());
  while (end < changes_.size() && !changes_[end].first) ++end;
  // Positions in specials_ include the changes already forgotten, so forgotten_ turns them into
  // indexes and may only grow after this loop. `extra` counts changes that do not begin a
  // statement: dropping 5 changes with 1 such takes 4 from statements_.
  std::size_t extra = 0;
  while (!specials_.empty() && specials_.front() < position(end)) {
    Change& change = changes_[specials_.front() - forgotten_];
    if (!change.first) ++extra;
    release(change);
    specials_.pop_front();
  }
  changes_.drop_front(end);
  forgotten_ += end;
  statements_ -= end - extra;
}

void UndoLog::release(Change& change) {
  switch (change.kind) {
    case Kind::Nothing:
    case Kind::Scalar:
    case Kind::Value:
    case Kind::Element: return;
    case Kind::Vector: {
      auto* elements = from_address_bits<std::int64_t>(change.other);
      if (elements != nullptr) saved_words_ -= std::min<std::uint64_t>(saved_words_, change.aux);
      stack_.discard_vector({elements, change.aux});
      return;
    }
    case Kind::Queue:
    case Kind::Frame: {
      auto* saved = static_cast<Saved*>(change.where);
      if (saved == nullptr) return;
      std::uint64_t words = saved->queue.size() + saved->words.size();
      for (const VectorSlot& vector : saved->vectors) {
        words += vector.length;
        stack_.discard_vector(vector);
      }
      // lift_frame saves words without passing them to keep_words, so the sum can exceed the
      // total; min keeps the unsigned value from wrapping below zero.
      saved_words_ -= std::min(saved_words_, words);
      delete saved;
      change.where = nullptr;
      return;
    }
  }
}

// Needs at least one statement still done, or the index runs below zero. Changes are swapped from
// the newest back to the statement's first. With 10 changes, none undone and a last statement of
// 2, it swaps 9 and 8, sets changes_undone_ to 2 and returns the pc of change 8.
std::uint32_t UndoLog::undo(std::vector<CallMade>& calls) {
  std::size_t i = changes_.size() - changes_undone_;
  do {
    --i;
    swap(changes_[i], calls);
  } while (!changes_[i].first);
  changes_undone_ = changes_.size() - i;
  ++undone_;
  return changes_[i].pc;
}

// Needs an undone statement. Goes forward from its first change and returns the pc of the
// statement redone, not of the next: with 2 of 10 changes undone it swaps 8, then 9.
std::uint32_t UndoLog::redo(std::vector<CallMade>& calls) {
  const std::size_t first = changes_.size() - changes_undone_;
  std::size_t i = first;
  do {
    swap(changes_[i], calls);
    ++i;
  } while (i < changes_.size() && !changes_[i].first);
  changes_undone_ = changes_.size() - i;
  --undone_;
  return changes_[first].pc;
}

void UndoLog::swap(Change& change, std::vector<CallMade>& calls) {
  switch (change.kind) {
    case Kind::Nothing: return;
    case Kind::Scalar: {
      auto* value = static_cast<std::int64_t*>(change.where);
      auto* declared = from_address_bits<std::uint8_t>(change.aux);
      std::swap(*value, change.other);
      std::swap(*declared, change.other_declared);
      return;
    }
    case Kind::Value: std::swap(*static_cast<std::int64_t*>(change.where), change.other); return;
    case Kind::Element: {
      // The element is reached through its slot: changes are swapped in strict order, so the slot
      // holds the same array again as when the change was recorded.
      auto* vector = static_cast<VectorSlot*>(change.where);
      std::swap(vector->elements[change.aux], change.other);
      return;
    }
    // The two arrays trade places, so the change owns whichever one the slot does not hold, and
    // release discards that one.
    case Kind::Vector: {
      auto* vector = static_cast<VectorSlot*>(change.where);
      VectorSlot other{from_address_bits<std::int64_t>(change.other), change.aux};
      change.other = address_bits<std::int64_t>(vector->elements);
      change.aux = vector->length;
      *vector = other;
      return;
    }
    case Kind::Queue: swap_queue(change); return;
    case Kind::Frame:
      // Each swap turns the change over: a saved frame goes back on the stack and leaves `where`
      // null, while a null `where` takes the top frame off. The change from pushed() starts out
      // null, the one from returning() with a frame.
      if (change.where != nullptr) {
        auto* saved = static_cast<Saved*>(change.where);
        put_back_frame(*saved, calls);
        delete saved;
        change.where = nullptr;
      } else {
        auto* saved = new Saved;
        lift_frame(*saved, calls);
        change.where = saved;
      }
      return;
  }
}

void UndoLog::swap_queue(Change& change) {
  GrowableArray<QueuedParam>& params = stack_.params();
  const std::size_t base = change.aux;
  // The tail is copied out before shrink cuts it off. After a Param that found 3 queued, undo cuts
  // 4 back to 3 and keeps the fourth in the change, where redo finds it.
  std::vector<QueuedParam> tail(params.data() + base, params.data() + params.size());
  params.shrink(base);
  std::vector<QueuedParam>& other = static_cast<Saved*>(change.where)->queue;
  std::copy(other.begin(), other.end(), params.extend(other.size()));
  other = std::move(tail);
}

void UndoLog::lift_frame(Saved& saved, std::vector<CallMade>& calls) {
  ActivationRecord& frame = stack_.top();
  const TranslatedFunction& function = *frame.function;
  saved.function = &function;
  saved.record = frame;
  saved.call = calls.back();
  calls.pop_back();
  const std::int64_t* values = CallStack::values(frame);
  saved.words.assign(values, values + function.frame_words);
  VectorSlot* vectors = CallStack::vectors(frame, function);
  saved.vectors.assign(vectors, vectors + function.vector_count);
  // Cleared before the pop, so the arrays belong to the saved frame alone.
  std::fill(vectors, vectors + function.vector_count, VectorSlot{nullptr, 0});
  stack_.pop(function);
}

// Other changes hold raw addresses into the frame, so it must land at the same place for them to
// stay valid.
void UndoLog::put_back_frame(Saved& saved, std::vector<CallMade>& calls) {
  // The frame comes back where it was: nothing has been pushed in its place since.
  ActivationRecord* frame = stack_.push(*saved.function, saved.record.return_pc);
  frame->param_base = saved.record.param_base;
  std::memcpy(CallStack::values(*frame), saved.words.data(),
              saved.words.size() * sizeof(std::int64_t));
  std::copy(saved.vectors.begin(), saved.vectors.end(), CallStack::vectors(*frame));
  calls.push_back(saved.call);
}
