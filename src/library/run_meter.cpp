#include "library/run_meter.hpp"

RunMeter::RunMeter(const tacit::Limits& limits, const CallStack& frames)
    : frames_(frames),
      statement_limit_(limits.statements.value_or(no_limit)),
      depth_limit_(limits.call_depth.value_or(std::numeric_limits<std::uint32_t>::max())),
      memory_limit_(limits.memory_bytes.value_or(no_limit)),
      has_deadline_(limits.wall_time.has_value()),
      deadline_(std::chrono::steady_clock::now() +
                limits.wall_time.value_or(std::chrono::nanoseconds{0})) {}

void RunMeter::check_clock() const {
  if (std::chrono::steady_clock::now() >= deadline_) throw LimitReached{tacit::Limit::WallTime};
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
