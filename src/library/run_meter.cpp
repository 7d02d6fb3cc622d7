#include "library/run_meter.hpp"

RunMeter::RunMeter(const tacit::Limits& limits, CallStack& frames)
    : frames_(frames),
      statement_limit_(limits.statements.value_or(no_limit)),
      depth_limit_(limits.call_depth.value_or(std::numeric_limits<std::uint32_t>::max())),
      memory_limit_(limits.memory_bytes.value_or(no_limit)),
      deadline_(limits.wall_time ? std::chrono::steady_clock::now() + *limits.wall_time
                                 : std::chrono::steady_clock::time_point::max()) {}

void RunMeter::check_clock() {
  clock_countdown_ = clock_interval;
  if (std::chrono::steady_clock::now() >= deadline_) throw LimitReached{tacit::Limit::WallTime};
}

void RunMeter::ended(std::optional<std::uint32_t> fault_at) {
  const ActivationRecord* frame = frames_.top_frame();
  // None when main could not start: nothing ran.
  if (frame == nullptr) {
    deepest_ = 0;
    return;
  }
  // A fault is met by the step running: only a comparison fused with its jump can meet it
  // in its first statement (a run of params meets its faults at the call).
  if (fault_at && statements_run(frame->function->code[*fault_at], *fault_at) == 2) {
    --statements_;
  }
  while (frame->caller != nullptr) frame = frame->caller;
  statements_ += frame->function->entry;
  // A call that meets a fault may have pushed its frame and taken it off unwatched.
  if (!fault_at) frames_.reached_at_most(std::max(reached_, frames_.frame_bytes()));
}

void RunMeter::check_vector(const TranslatedFunction& function, const Instruction& in) const {
  const std::int64_t count = function.vector_sizes[in.size_index()];
  // An invalid size is the declaration's own report.
  if (count < 0) return;
  const std::uint64_t replaced = CallStack::vectors(*frames_.top_frame())[in.a].length;
  const auto wanted = static_cast<std::uint64_t>(count);
  if (wanted <= replaced) return;
  const std::uint64_t more = wanted - replaced;
  if (more > no_limit / sizeof(std::int64_t)) throw LimitReached{tacit::Limit::Memory};
  check_memory(more * sizeof(std::int64_t));
}

void RunMeter::check_memory(std::uint64_t more) const {
  const std::uint64_t held =
      frames_.frame_bytes() + frames_.vector_elements() * sizeof(std::int64_t);
  if (held > memory_limit_ || more > memory_limit_ - held) {
    throw LimitReached{tacit::Limit::Memory};
  }
}
