#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "debug/frame_layout.hpp"
#include "debug/run_control.hpp"

// The frames of a run stopped between statements (or at a report that ends it), read by
// name. Levels count from the top frame (0) down to main's first frame, as gdb numbers
// them. What it gives points into the run: valid until the run goes on.
class RunInspector {
 public:
  explicit RunInspector(const RunControl& run) : run_(run) {}

  struct Frame {
    const TranslatedFunction* code;
    const Function* function;
    // The statement running, or the call it made for a frame below the top; none for a
    // frame that has not run a statement yet.
    const Stmt* statement;
    // The arguments its call passed; none for main's first frame.
    std::optional<std::uint32_t> arguments;
    std::size_t depth;  // main's first frame is 1
  };
  struct Scalar {
    std::string_view name;
    std::int64_t value;
  };
  struct Vector {
    std::string_view name;
    std::span<const std::int64_t> elements;
  };

  std::size_t frame_count() const;
  // Finds the frame from the top: a walk over every frame goes by visit_frames.
  Frame frame(std::size_t level) const;
  // `visit(level, frame)` for each frame from the top down, while it gives true.
  template <class Visit>
  void visit_frames(Visit visit) const {
    const ActivationRecord* record = run_.interpreter().frames().top_frame();
    for (std::size_t level = 0; level < frame_count(); ++level, record = record->caller) {
      if (!visit(level, frame(*record, level))) return;
    }
  }

  // The declared scalars of a frame, in order of first use, the parameters $k apart.
  std::vector<Scalar> scalars(std::size_t level) const;
  std::vector<Scalar> parameters(std::size_t level) const;
  std::vector<Vector> vectors(std::size_t level) const;
  // None when the frame has not declared it.
  std::optional<std::int64_t> scalar(std::size_t level, std::string_view name) const;
  std::optional<Vector> vector(std::size_t level, std::string_view name) const;
  // Where the frame's value and declared mark of scalar `name` live; none when no
  // statement of its function names it.
  struct ScalarPlace {
    const std::int64_t* value;
    const std::uint8_t* declared;
  };
  std::optional<ScalarPlace> scalar_place(std::size_t level, std::string_view name) const;
  // The slot of vector `name` in the frame; none when no statement of its function names it.
  const VectorSlot* vector_place(std::size_t level, std::string_view name) const;

  const FrameLayout& layout(const TranslatedFunction& function) const;

 private:
  const ActivationRecord& record(std::size_t level) const;
  Frame frame(const ActivationRecord& record, std::size_t level) const;
  std::vector<Scalar> scalars(std::size_t level, bool parameters) const;

  const RunControl& run_;
  mutable std::map<const TranslatedFunction*, std::unique_ptr<FrameLayout>> layouts_;
};
