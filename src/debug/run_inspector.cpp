/*
 * Reads a paused run by name, joining two records of it: the interpreter's chain of activation
 * records, which holds the values, and the run control's list of calls, which holds statements and
 * argument counts. A frame's layout turns a name into a slot number, and the slot is then read in
 * the activation record. Layouts are built on first use and kept for later queries. The level
 * given to a query must lie below frame_count(), as nothing here checks it.
 */
#include "debug/run_inspector.hpp"

#include <algorithm>

#include "program/parameter_name.hpp"

std::size_t RunInspector::frame_count() const {
  const std::size_t depth = run_.interpreter().frames().depth();
  // The engine makes main's frame before its first statement tells the watcher.
  if (run_.calls().size() + 1 != depth) return 0;
  // At depth 1 main's frame may exist with no statement run, which counts as no frames at all. At
  // a greater depth main must have made a call, so the top statement need not be looked at.
  return depth > 1 || run_.top_statement() != RunControl::no_statement_yet ? depth : 0;
}

const ActivationRecord& RunInspector::record(std::size_t level) const {
  const ActivationRecord* frame = run_.interpreter().frames().top_frame();
  // Each step goes one caller up the chain, so the cost grows with the level.
  for (std::size_t i = 0; i < level; ++i) frame = frame->caller;
  return *frame;
}

RunInspector::Frame RunInspector::frame(std::size_t level) const {
  return frame(record(level), level);
}

RunInspector::Frame RunInspector::frame(const ActivationRecord& frame, std::size_t level) const {
  // Depth counts from main as 1, so calls[0] made the frame at depth 2. With three frames, level 1
  // has depth 2: it is running calls[1] and was entered by calls[0], whose arguments it reports.
  const std::size_t depth = frame_count() - level;
  const std::vector<RunControl::Call>& calls = run_.calls();
  // A frame below the top runs the call that made the frame above it.
  std::uint32_t statement = level == 0 ? run_.top_statement() : calls[depth - 1].statement;
  const Function& function = *frame.function->source;
  std::optional<std::uint32_t> arguments;
  if (depth > 1) arguments = calls[depth - 2].arguments;
  return {frame.function, &function,
          statement == RunControl::no_statement_yet ? nullptr : &function.statements[statement],
          arguments, depth};
}

const FrameLayout& RunInspector::layout(const TranslatedFunction& function) const {
  // A first lookup inserts a null pointer, which marks the layout as still to be built. Entries
  // are never removed, so a returned reference holds as long as the inspector.
  std::unique_ptr<FrameLayout>& layout = layouts_[&function];
  if (!layout) layout = std::make_unique<FrameLayout>(function);
  return *layout;
}

std::vector<RunInspector::Scalar> RunInspector::scalars(std::size_t level, bool parameters) const {
  const ActivationRecord& frame = record(level);
  const std::int64_t* values = CallStack::values(frame);
  const std::uint8_t* declared = CallStack::declared(frame);
  std::vector<Scalar> result;
  for (const FrameLayout::Name& name : layout(*frame.function).scalars()) {
    if (declared[name.slot] == 0) continue;
    if (parameter_number(name.name).has_value() != parameters) continue;
    result.push_back({name.name, values[name.slot]});
  }
  // The layout's order is that of first use; sorting by number puts $2 before $10. The filter
  // above kept only names that have a number, so both dereferences hold.
  if (parameters) {
    std::sort(result.begin(), result.end(), [](const Scalar& a, const Scalar& b) {
      return *parameter_number(a.name) < *parameter_number(b.name);
    });
  }
  return result;
}

std::vector<RunInspector::Scalar> RunInspector::scalars(std::size_t level) const {
  return scalars(level, false);
}

std::vector<RunInspector::Scalar> RunInspector::parameters(std::size_t level) const {
  return scalars(level, true);
}

std::vector<RunInspector::Vector> RunInspector::vectors(std::size_t level) const {
  const ActivationRecord& frame = record(level);
  const VectorSlot* slots = CallStack::vectors(frame);
  std::vector<Vector> result;
  for (const FrameLayout::Name& name : layout(*frame.function).vectors()) {
    const VectorSlot& slot = slots[name.slot];
    // A null elements pointer, not a zero length, marks a vector as undeclared; a declared vector
    // of length 0 is listed with an empty span.
    if (slot.elements == nullptr) continue;
    result.push_back({name.name, {slot.elements, static_cast<std::size_t>(slot.length)}});
  }
  return result;
}

std::optional<RunInspector::ScalarPlace> RunInspector::scalar_place(std::size_t level,
                                                                    std::string_view name) const {
  const ActivationRecord& frame = record(level);
  std::optional<std::uint32_t> slot = layout(*frame.function).scalar_slot(name);
  if (!slot) return std::nullopt;
  // The place is given even while the scalar is undeclared, so a caller must test the declared
  // mark before it trusts the value.
  return ScalarPlace{CallStack::values(frame) + *slot, CallStack::declared(frame) + *slot};
}

const VectorSlot* RunInspector::vector_place(std::size_t level, std::string_view name) const {
  const ActivationRecord& frame = record(level);
  std::optional<std::uint32_t> slot = layout(*frame.function).vector_slot(name);
  return slot ? &CallStack::vectors(frame)[*slot] : nullptr;
}

std::optional<std::int64_t> RunInspector::scalar(std::size_t level, std::string_view name) const {
  std::optional<ScalarPlace> place = scalar_place(level, name);
  if (!place || *place->declared == 0) return std::nullopt;
  return *place->value;
}

std::optional<RunInspector::Vector> RunInspector::vector(std::size_t level,
                                                         std::string_view name) const {
  const VectorSlot* vector = vector_place(level, name);
  if (vector == nullptr || vector->elements == nullptr) return std::nullopt;
  // The result's name is the caller's own view, not the layout's, so it lasts only as long as the
  // text passed in.
  return Vector{name, {vector->elements, static_cast<std::size_t>(vector->length)}};
}
