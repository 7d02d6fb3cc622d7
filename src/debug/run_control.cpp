#include "debug/run_control.hpp"

#include <algorithm>
#include <string>

#include "debug/debug_messages.hpp"

RunControl::RunControl(const Interpreter& interpreter, StopHandler& handler)
    : interpreter_(interpreter),
      functions_(interpreter.functions.data()),
      handler_(handler),
      breakpoints_(interpreter.functions) {}

void RunControl::note_call() {
  const CallStack& stack = interpreter_.frames();
  pending_arguments_ =
      static_cast<std::uint32_t>(stack.params().size() - stack.top_frame()->param_base);
}

void RunControl::end_watches(std::size_t depth) {
  auto gone = std::stable_partition(watches_.begin(), watches_.end(),
                                    [&](const Watch& watch) { return watch.depth <= depth; });
  if (gone == watches_.end()) return;
  ended_watches_.insert(ended_watches_.end(), gone, watches_.end());
  watches_.erase(gone, watches_.end());
  request_attention();
}

std::optional<StopEvent> RunControl::watch_event() {
  if (!ended_watches_.empty()) {
    StopEvent event = StopEvent::of(StopReason::WatchScope, ended_watches_.front().number);
    event.watched = ended_watches_.front().name;
    ended_watches_.clear();
    return event;
  }
  std::optional<StopEvent> event;
  for (Watch& watch : watches_) {
    std::optional<std::int64_t> now = watch.now();
    if (now == watch.last) continue;
    if (!event) {
      event = StopEvent::of(StopReason::Watch, watch.number);
      event->watched = watch.name;
      event->old_value = watch.last;
      event->new_value = now;
    }
    watch.last = now;
  }
  return event;
}

void RunControl::start_over(std::optional<Replay> replay) {
  calls_.clear();
  ended_watches_.clear();
  top_statement_ = no_statement_yet;
  pending_arguments_ = 0;
  steps_ = 0;
  replay_ = replay;
  found_ = {};
  backward_hits_.clear();
  // Output muted by the last run comes back at the first step, unless muted again.
  muted_until_ = 1;
  resumption_ = {ResumeMode::Continue};
  entry_ = false;
  rearm();
}

void RunControl::mute_until(std::uint64_t step, void (*mute)(bool)) {
  muted_until_ = step;
  mute_ = mute;
  mute(true);
  rearm();
}

bool RunControl::replayed_step(const TranslatedFunction& function, std::uint32_t pc,
                               std::size_t depth) {
  if (mute_ != nullptr && steps_ >= muted_until_) {
    mute_(false);
    mute_ = nullptr;
  }
  if (!replay_) return false;
  if (steps_ < replay_->until) {
    note_found(function, pc, depth);
    return true;
  }
  if (replay_->seek == Seek::Continue) settle_hits();
  replay_.reset();
  resumption_ = handler_.replayed(*this);
  resumed_depth_ = depth - std::min(resumption_.level, depth - 1);
  rearm();
  return true;
}

void RunControl::note_found(const TranslatedFunction& function, std::uint32_t pc,
                            std::size_t depth) {
  const StatementPlace place{static_cast<std::uint32_t>(function.source - functions_), pc};
  // Every watch is kept up to date on the way, as a forward run keeps it.
  std::optional<StopEvent> event = watch_event();
  switch (replay_->seek) {
    case Seek::Nothing: return;
    case Seek::Next:
      event.reset();
      if (depth <= replay_->depth) event = StopEvent::of(StopReason::Step);
      break;
    case Seek::Finish:
      event.reset();
      if (depth < replay_->depth) event = StopEvent::of(StopReason::Step);
      break;
    case Seek::Continue:
      if (breakpoints_.at(place.function, place.statement)) note_hits(place);
      break;
  }
  if (event) {
    found_.step = steps_;
    found_.event = *event;
  }
}

void RunControl::note_hits(StatementPlace place) {
  for (const Breakpoint& breakpoint : breakpoints_.list()) {
    if (breakpoint.place != place || !breakpoint.log_message.empty()) continue;
    if (breakpoint.condition.empty() || handler_.holds(*this, breakpoint.condition)) {
      backward_hits_.note(steps_, breakpoint);
    }
  }
}

void RunControl::settle_hits() {
  // A watched change stops the run going back where it is met, as one going on.
  if (std::optional<BackwardHits::Hit> hit = backward_hits_.settle(breakpoints_, found_.step)) {
    found_.step = hit->step;
    found_.event = StopEvent::of(StopReason::Breakpoint, hit->number);
    found_.event.temporary = hit->temporary;
  }
}

void RunControl::consider_stop(const TranslatedFunction& function, std::uint32_t pc,
                               std::size_t depth) {
  if (attention_.load(std::memory_order_relaxed) &&
      attention_.exchange(false, std::memory_order_acq_rel)) {
    handler_.attend(*this);
  }
  if (replayed_step(function, pc, depth)) return;
  const StatementPlace place{static_cast<std::uint32_t>(function.source - functions_), pc};
  std::optional<StopEvent> event;
  if (breakpoints_.at(place.function, place.statement)) {
    struct {
      RunControl& run;
      bool holds(const std::string& condition) { return run.handler_.holds(run, condition); }
      void log(const Breakpoint& breakpoint) { run.handler_.log(run, breakpoint); }
    } judge{*this};
    if (std::optional<Breakpoint> hit = breakpoints_.hit(place, judge)) {
      event = StopEvent::of(StopReason::Breakpoint, hit->number);
      event->temporary = hit->temporary;
    }
  }
  if (!event) event = watch_event();
  const bool stepped = resumption_.mode == ResumeMode::Step ||
                       (resumption_.mode == ResumeMode::Next && depth <= resumed_depth_) ||
                       (resumption_.mode == ResumeMode::Finish && depth < resumed_depth_);
  if (!event && stepped) event = StopEvent::of(entry_ ? StopReason::Entry : StopReason::Step);
  if (pause_.exchange(false, std::memory_order_relaxed) && !event) {
    event = StopEvent::of(StopReason::Pause);
  }
  if (!event) {
    rearm();
    return;
  }
  entry_ = false;
  resumption_ = handler_.stopped(*this, *event);
  // The frame that finish leaves, or the one next stays in.
  resumed_depth_ = depth - std::min(resumption_.level, depth - 1);
  rearm();
}

void RunControl::rearm() {
  wake_at_ = replay_ ? replay_->until : mute_ != nullptr ? muted_until_ : 0;
  // A replay that looks for nothing on the way stops only where it ends; one that looks
  // for breakpoints and watches looks where a run that goes on does.
  const bool looking = !replay_ || replay_->seek != Seek::Nothing;
  const bool seeking_by_step = replay_ && replay_->seek != Seek::Continue;
  breakpoints_armed_ = looking && !breakpoints_.list().empty();
  armed_ = looking && (!watches_.empty() || !ended_watches_.empty() ||
                       resumption_.mode != ResumeMode::Continue || seeking_by_step);
}

void RunControl::report_depth_limit() const {
  fail(DebugMessage::DepthLimitReached, {std::to_string(max_depth_)});
}
