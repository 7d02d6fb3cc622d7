/*
 * Decides at a statement whether the run stops, and takes it back and on again through its
 * history. The header's step calls consider_stop, which lets the handler attend, asks stop_event
 * for a reason and, given one, takes a Resumption from the handler. go_back and go_on_in_the_past
 * walk the UndoLog a statement at a time, sharing top_statement_, calls_ and the watches with the
 * forward run. These paths end in rearm, which works out afresh the two flags that step tests.
 */
#include "debug/run_control.hpp"

#include <algorithm>
#include <string>

#include "debug/debug_messages.hpp"

RunControl::RunControl(Interpreter& interpreter, StopHandler& handler)
    : interpreter_(interpreter),
      stack_(interpreter.frames()),
      functions_(interpreter.functions.data()),
      handler_(handler),
      breakpoints_(interpreter.functions),
      history_(interpreter.frames()) {}

// Taken at the call statement, while the caller is still the top frame: with 7 parameters on the
// stack and a param_base of 5, the call passes 2. entered then stores the count in calls_.
void RunControl::note_call() {
  const CallStack& stack = interpreter_.frames();
  pending_arguments_ =
      static_cast<std::uint32_t>(stack.params().size() - stack.top_frame()->param_base);
}

// Watches deeper than `depth` go: on a return to depth 2, one at depth 3 ends. They wait in
// ended_watches_, and the attention asked for makes the next step look at them.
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

void RunControl::start_over() {
  calls_.clear();
  ended_watches_.clear();
  top_statement_ = no_statement_yet;
  pending_arguments_ = 0;
  steps_ = 0;
  history_.clear();
  resumption_ = {ResumeMode::Continue};
  entry_ = false;
  rearm();
}

StatementPlace RunControl::place() const {
  const Function* function = stack_.top_frame()->function->source;
  return {static_cast<std::uint32_t>(function - functions_), top_statement_};
}

void RunControl::see_watches() {
  for (Watch& watch : watches_) watch.last = watch.now();
}

// The place must be saved before the first undo, since in_the_past turns true with it;
// redo_statement needs it once no undone statement is left to name the next.
void RunControl::undo_statement() {
  if (!in_the_past()) present_statement_ = top_statement_;
  top_statement_ = history_.undo(calls_);
}

void RunControl::redo_statement() {
  const std::size_t frames = stack_.depth();
  const std::uint32_t done = history_.redo(calls_);
  top_statement_ = in_the_past() ? history_.next_statement() : present_statement_;
  if (stack_.depth() < frames) {
    // A frame returns again from where it returned the first time.
    left_statement_ = done;
    end_watches(stack_.depth());
  }
}

// The plain load keeps the usual case cheap. The flag is cleared before attend runs, so a request
// made meanwhile is kept for the next statement.
void RunControl::attend_if_asked() {
  if (attention_.load(std::memory_order_relaxed) &&
      attention_.exchange(false, std::memory_order_acq_rel)) {
    handler_.attend(*this);
  }
}

std::optional<StopEvent> RunControl::backward_hit() {
  const StatementPlace here = place();
  if (!breakpoints_.at(here.function, here.statement)) return std::nullopt;
  // Counted from the end, as a run going on counts from the start: each passes as many
  // hits as it ignores. The first set is the one a forward run names.
  for (const Breakpoint& breakpoint : breakpoints_.list()) {
    if (breakpoint.place != here || !breakpoint.log_message.empty()) continue;
    // A false condition uses up no ignored hit: with an ignore_count of 2, the third hit that
    // holds stops the run.
    if (!breakpoint.condition.empty() && !handler_.holds(*this, breakpoint.condition)) continue;
    if (breakpoint.ignore_count > 0) {
      --breakpoints_.find(breakpoint.number)->ignore_count;
      continue;
    }
    StopEvent event = StopEvent::of(StopReason::Breakpoint, breakpoint.number);
    event.temporary = breakpoint.temporary;
    return event;
  }
  return std::nullopt;
}

StopEvent RunControl::go_back(Rewind how, std::size_t depth) {
  const std::uint64_t from = history_.done();
  StopEvent event = StopEvent::of(StopReason::Step);
  see_watches();
  for (;;) {
    if (history_.done() == 0) {
      event.history_start = true;
      break;
    }
    const std::size_t frames = stack_.depth();
    undo_statement();
    attend_if_asked();
    const Opcode op = stack_.top_frame()->function->code[top_statement_].op;
    if (op == Opcode::WriteScalar || op == Opcode::WriteElement) event.output_kept = true;
    if (stack_.depth() < frames) {
      // Back before the call of a watched frame: its watches go, and the run stops.
      const std::size_t now = stack_.depth();
      auto gone = std::stable_partition(watches_.begin(), watches_.end(),
                                        [&](const Watch& watch) { return watch.depth <= now; });
      for (auto watch = gone; watch != watches_.end(); ++watch) {
        event.watches_gone.emplace_back(watch->number, watch->name);
      }
      // Erased here and not moved to ended_watches_, so no WatchScope stop follows for them.
      watches_.erase(gone, watches_.end());
      if (!event.watches_gone.empty()) break;
    }
    if (how == Rewind::Step) break;
    // Started at depth 3, next passes over statements at depth 4 and more, while finish goes on
    // until depth 2, at the caller's call.
    if (how == Rewind::Next && stack_.depth() <= depth) break;
    if (how == Rewind::Finish && stack_.depth() < depth) break;
    if (how == Rewind::Continue) {
      if (std::optional<StopEvent> hit = backward_hit()) {
        hit->output_kept = event.output_kept;
        event = *hit;
        break;
      }
      // A watched change made by the statement just undone stops the run right after
      // it, as going on stops there; where the run stood is no stop.
      std::optional<StopEvent> changed = watch_event();
      // With `from` at 10, the first undo leaves 9 done and is passed over, as 9 + 1 is not below
      // 10; from 8 on a change counts, and redoing one statement puts the run just after it.
      if (changed && history_.done() + 1 < from) {
        redo_statement();
        changed->output_kept = event.output_kept;
        // Met backwards, a change from 3 to 5 reads as 5 to 3; the swap restores the order of the
        // run.
        std::swap(changed->old_value, changed->new_value);
        event = *changed;
        see_watches();
        break;
      }
    }
    if (pause_.exchange(false, std::memory_order_relaxed)) {
      event.reason = StopReason::Pause;
      break;
    }
  }
  rearm();
  return event;
}

std::optional<StopEvent> RunControl::go_on_in_the_past(Resumption how, bool to_an_end) {
  resumption_ = how;
  // Stays at 1 or more, main's frame being 1: at depth 4, level 1 gives 3, and level 9 is cut to 3
  // and gives 1.
  resumed_depth_ = stack_.depth() - std::min(how.level, stack_.depth() - 1);
  see_watches();
  while (in_the_past()) {
    redo_statement();
    attend_if_asked();
    if (to_an_end && !in_the_past()) break;
    if (std::optional<StopEvent> event = stop_event(place(), stack_.depth())) {
      rearm();
      return event;
    }
  }
  rearm();
  return std::nullopt;
}

std::optional<StopEvent> RunControl::stop_event(StatementPlace place, std::size_t depth) {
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
  // A watched change met where a breakpoint stops the run is not marked as seen, so it is left for
  // the next check.
  if (!event) event = watch_event();
  const bool stepped = resumption_.mode == ResumeMode::Step ||
                       (resumption_.mode == ResumeMode::Next && depth <= resumed_depth_) ||
                       (resumption_.mode == ResumeMode::Finish && depth < resumed_depth_);
  if (!event && stepped) event = StopEvent::of(entry_ ? StopReason::Entry : StopReason::Step);
  // The exchange stands first in the condition so that a pause is used up even when another reason
  // stops the run; otherwise it would cause a second stop.
  if (pause_.exchange(false, std::memory_order_relaxed) && !event) {
    event = StopEvent::of(StopReason::Pause);
  }
  if (event) entry_ = false;
  return event;
}

void RunControl::consider_stop(const TranslatedFunction& function, std::uint32_t pc,
                               std::size_t depth) {
  attend_if_asked();
  const StatementPlace here{static_cast<std::uint32_t>(function.source - functions_), pc};
  std::optional<StopEvent> event = stop_event(here, depth);
  if (!event) {
    rearm();
    return;
  }
  resumption_ = handler_.stopped(*this, *event);
  // The frame that finish leaves, or the one next stays in.
  resumed_depth_ = depth - std::min(resumption_.level, depth - 1);
  rearm();
}

// armed_ sends every statement to consider_stop. Breakpoints have a flag of their own, so that
// step goes there only at their places.
void RunControl::rearm() {
  breakpoints_armed_ = !breakpoints_.list().empty();
  armed_ = !watches_.empty() || !ended_watches_.empty() || resumption_.mode != ResumeMode::Continue;
}

void RunControl::report_depth_limit() const {
  fail(DebugMessage::DepthLimitReached, {std::to_string(max_depth_)});
}
