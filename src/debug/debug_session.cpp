#include "debug/debug_session.hpp"

#include <algorithm>
#include <new>

#include "console/input.hpp"
#include "debug/debug_messages.hpp"
#include "debug/expression.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

namespace {

// The fatal report hook takes no context: the one session whose program runs.
DebugSession* reporting_session = nullptr;
// Written by run() before the hook is installed; report_fault() ignores reports made on other
// threads.
std::thread::id reporting_thread;

}  // namespace

DebugSession::DebugSession(const std::string& program_path, Settings settings)
    : interpreter_(program_path, TranslationOptions{.optimize = false}),
      program_path_(program_path),
      lines_(read_program_file(program_path)),
      settings_(std::move(settings)),
      control_(interpreter_, *this),
      inspector_(control_) {
  control_.limit_depth(settings_.depth_limit);
  control_.limit_history(default_history);
  standard_input().keep_for_reading_again();
}

// Both fields are set under one lock: the resumption ends the wait in stop_here(), and abandon_
// then makes it throw instead of going on. The join comes before any member is destroyed, since
// the program's thread uses them until it ends.
DebugSession::~DebugSession() {
  if (!program_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    abandon_ = true;
    resumption_ = Resumption{};
  }
  control_.request_attention();
  changed_.notify_all();
  program_.join();
  // Another session may have started since and taken the hook; it is then left alone.
  if (reporting_session == this) {
    set_fatal_report_hook(nullptr);
    reporting_session = nullptr;
  }
}

void DebugSession::start() {
  // Held until program_ is assigned, so the new thread cannot publish a stop before then.
  std::lock_guard lock(mutex_);
  state_ = State::Running;
  program_ = std::thread([this] { run(); });
}

void DebugSession::run() {
  reporting_session = this;
  reporting_thread = std::this_thread::get_id();
  set_fatal_report_hook(report_fault);
  for (;;) {
    try {
      begin_run();
      try {
        BothObservers<RunControl, RunObserver> both{control_, *observer_};
        interpreter_.interpret(both);
      } catch (const std::bad_alloc&) {
        fail(Message::OutOfMemory);
      }
      end(StopEvent::of(StopReason::Exited));
      return;
    } catch (const StartOver&) {
      // What the run held is freed; the next starts from main's first statement.
    } catch (const Abandoned&) {
      // The front end is done with the program; what it held is freed.
      return;
    }
  }
}

void DebugSession::begin_run() {
  CallStack& stack = interpreter_.frames();
  while (stack.depth() > 0) stack.pop();
  {
    std::lock_guard lock(mutex_);
    starting_over_ = false;
    fault_.reset();
  }
  control_.start_over();
  // Main's frame comes back where it was: its watches hold, from its start.
  for (RunControl::Watch& watch : control_.watches()) watch.last.reset();
  if (settings_.stop_at_entry) control_.stop_at_entry();
  standard_input().read_again();
  observer_.emplace(interpreter_, RunObserver::Settings{.trace = nullptr,
                                                        .input = settings_.input,
                                                        .profile = false,
                                                        .step_limit = settings_.step_limit});
}

void DebugSession::rewind(Rewind how, std::size_t level) {
  std::unique_lock lock(mutex_);
  if (state_ != State::Stopped && state_ != State::Ended) return;
  const std::size_t frames = state_ == State::Ended ? 0 : inspector_.frame_count();
  const std::size_t depth = frames == 0 ? 1 : inspector_.frame(std::min(level, frames - 1)).depth;
  // The program, waiting where it stopped, goes back on its own thread.
  going_back_ = GoingBack{how, depth};
  control_.forget_pause();
  state_ = State::Running;
  lock.unlock();
  changed_.notify_all();
}

void DebugSession::restart() {
  std::unique_lock lock(mutex_);
  if (state_ != State::Stopped && state_ != State::Ended) return;
  starting_over_ = true;
  // Only main's frame is there again when the run starts over.
  std::erase_if(control_.watches(), [](const RunControl::Watch& w) { return w.depth > 1; });
  // The program wakes up where it waits and unwinds to run().
  control_.forget_pause();
  state_ = State::Running;
  resumption_ = Resumption{};
  lock.unlock();
  changed_.notify_all();
}

void DebugSession::limit_history(std::uint64_t statements) {
  std::lock_guard lock(mutex_);
  if (state_ == State::Running) {
    change_control([statements](RunControl& run) { run.limit_history(statements); });
  } else {
    control_.limit_history(statements);
  }
}

std::uint64_t DebugSession::history_limit() const {
  std::lock_guard lock(mutex_);
  return control_.history_limit();
}

void DebugSession::report_fault(const ReportedFault& fault) {
  if (reporting_session == nullptr || std::this_thread::get_id() != reporting_thread) return;
  DebugSession& session = *reporting_session;
  StopEvent event = StopEvent::of(StopReason::Fault);
  event.fault = fault.message;
  event.fault_text = compose(fault.message, {fault.args.begin(), fault.args.size()});
  event.fault_args.assign(fault.args.begin(), fault.args.end());
  event.exit_status = fault.exit_status;
  {
    std::unique_lock lock(session.mutex_);
    session.fault_ = event;
    session.stop_here(lock, event);
  }
  StopEvent ended = StopEvent::of(StopReason::Exited);
  ended.exit_status = fault.exit_status;
  session.end(ended);
  // The report ends the run: unwound, not returned from.
  throw Abandoned{};
}

Resumption DebugSession::stop_here(std::unique_lock<std::mutex>& lock, const StopEvent& event) {
  // Where the run ends, going back and on again stops at the end again.
  const bool ends = event.reason == StopReason::Fault || event.reason == StopReason::Exited;
  StopEvent stop = event;
  for (;;) {
    if (abandon_) throw Abandoned{};
    state_ = stop.reason == StopReason::Exited ? State::Ended : State::Stopped;
    if (!condition_error_.empty()) stop.condition_error = std::exchange(condition_error_, {});
    last_ = stop;
    resumption_.reset();
    tell_stop(lock, stop);
    changed_.wait(lock, [&] { return resumption_.has_value() || going_back_.has_value(); });
    if (abandon_) throw Abandoned{};
    if (starting_over_) throw StartOver{};
    std::optional<StopEvent> next;
    // Going back and going on in the past move the frames in place, outside the lock as
    // a run that goes on, and stop again here.
    if (std::optional<GoingBack> back = std::exchange(going_back_, std::nullopt)) {
      lock.unlock();
      next = control_.go_back(back->how, back->depth);
      lock.lock();
    } else if (control_.in_the_past()) {
      lock.unlock();
      next = control_.go_on_in_the_past(*resumption_, ends);
      lock.lock();
      // Back where it ended, the run stops as it came there: at its fault first.
      if (!next && ends) next = fault_.value_or(event);
    } else if (stop.reason != event.reason) {
      // At the fault again, of a run that has ended: resumed, it ends.
      next = event;
    }
    if (!next) break;
    stop = *next;
  }
  state_ = State::Running;
  return *resumption_;
}

void DebugSession::end(const StopEvent& event) {
  std::unique_lock lock(mutex_);
  // It waits at the end to go back, to start over or to be taken down.
  stop_here(lock, event);
}

void DebugSession::tell_stop(std::unique_lock<std::mutex>& lock, const StopEvent& event) {
  // Outside the lock: the listener may call the session, from its thread or another.
  if (settings_.on_stop) {
    lock.unlock();
    settings_.on_stop(event);
    lock.lock();
  }
  changed_.notify_all();
}

Resumption DebugSession::stopped(RunControl& /*run*/, const StopEvent& event) {
  std::unique_lock lock(mutex_);
  return stop_here(lock, event);
}

void DebugSession::log(RunControl& /*run*/, const Breakpoint& breakpoint) {
  if (settings_.on_log) settings_.on_log(interpolated(inspector_, 0, breakpoint.log_message));
}

bool DebugSession::holds(RunControl& /*run*/, const std::string& condition) {
  auto value = evaluate_expression(inspector_, 0, condition);
  if (const Complaint* complaint = std::get_if<Complaint>(&value)) {
    condition_error_ = complaint->text();
    return true;
  }
  return std::get<std::int64_t>(value) != 0;
}

void DebugSession::attend(RunControl& run) {
  std::lock_guard lock(mutex_);
  if (abandon_) throw Abandoned{};
  for (auto& change : changes_) change(run);
  changes_.clear();
}

// Returns at once when the program is already stopped or ended, so calling it twice without a
// resume gives the same event.
StopEvent DebugSession::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return state_ == State::Stopped || state_ == State::Ended; });
  return last_;
}

void DebugSession::resume(Resumption how) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Stopped) return;
    // The program waits: a pause asked for until now was for this stop, and one asked for
    // from here on is for the next.
    control_.forget_pause();
    // Set here rather than left to the waking thread: a wait() called right after resume() would
    // otherwise still see Stopped and return the old event.
    state_ = State::Running;
    resumption_ = how;
  }
  changed_.notify_all();
}

bool DebugSession::ended() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Ended;
}

void DebugSession::change_control(std::function<void(RunControl&)> change) {
  if (state_ == State::Running) {
    changes_.push_back(std::move(change));
    control_.request_attention();
  } else {
    // Ended, the run may still go back.
    change(control_);
  }
}

std::variant<Breakpoint, Complaint> DebugSession::add_breakpoint(std::string_view where,
                                                                 bool temporary) {
  // The program's text never changes: resolving needs no lock.
  auto place = control_.breakpoints().resolve(where, program_path_);
  if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
  std::lock_guard lock(mutex_);
  Breakpoint breakpoint{++last_number_, std::get<StatementPlace>(place), temporary};
  change_control([breakpoint](RunControl& run) { run.breakpoints().add(breakpoint); });
  return breakpoint;
}

bool DebugSession::delete_breakpoint(int number) {
  auto remove = [number](RunControl& run) {
    bool watched = std::erase_if(run.watches(), [&](const RunControl::Watch& w) {
                     return w.number == number;
                   }) > 0;
    return run.breakpoints().remove(number) || watched;
  };
  std::lock_guard lock(mutex_);
  // With three numbers given out, 0 and 4 are refused here; 2 goes on, though it may be deleted
  // already.
  if (number < 1 || number > last_number_) return false;
  // While the program runs it cannot be told whether the number was deleted already.
  if (state_ == State::Running) {
    change_control([remove](RunControl& run) { remove(run); });
    return true;
  }
  return remove(control_);
}

bool DebugSession::change_breakpoint(int number, std::function<void(Breakpoint&)> change) {
  std::lock_guard lock(mutex_);
  if (number < 1 || number > last_number_) return false;
  if (state_ == State::Running) {
    change_control([number, change](RunControl& run) {
      if (Breakpoint* breakpoint = run.breakpoints().find(number)) change(*breakpoint);
    });
    return true;
  }
  Breakpoint* breakpoint = control_.breakpoints().find(number);
  if (breakpoint != nullptr) change(*breakpoint);
  return breakpoint != nullptr;
}

bool DebugSession::set_condition(int number, std::string condition) {
  return change_breakpoint(number, [condition = std::move(condition)](Breakpoint& breakpoint) {
    breakpoint.condition = condition;
  });
}

bool DebugSession::set_log_message(int number, std::string message) {
  return change_breakpoint(number, [message = std::move(message)](Breakpoint& breakpoint) {
    breakpoint.log_message = message;
  });
}

bool DebugSession::set_ignore_count(int number, std::uint64_t count) {
  return change_breakpoint(number,
                           [count](Breakpoint& breakpoint) { breakpoint.ignore_count = count; });
}

std::vector<Breakpoint> DebugSession::breakpoints() const {
  std::lock_guard lock(mutex_);
  return control_.breakpoints().list();
}

std::vector<DebugSession::Watchpoint> DebugSession::watchpoints() const {
  std::lock_guard lock(mutex_);
  std::vector<Watchpoint> list;
  for (const RunControl::Watch& watch : control_.watches()) {
    list.push_back({watch.number, watch.name, watch.depth});
  }
  return list;
}

std::variant<DebugSession::Watchpoint, Complaint> DebugSession::watch(std::size_t level,
                                                                      std::string_view name) {
  RunControl::Watch watch{0,       std::string(name), inspector_.frame(level).depth,
                          nullptr, nullptr,           std::nullopt};
  if (std::optional<ElementReference> element = element_reference(name)) {
    // The element at the index of this moment: the index is not watched.
    auto place = resolve_element(inspector_, level, *element);
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
    watch.vector = inspector_.vector_place(level, element->vector);
    watch.index = static_cast<std::uint64_t>(std::get<ElementPlace>(place).index);
    watch.name = std::string(element->vector) + '[' + std::to_string(watch.index) + ']';
  } else if (std::optional<RunInspector::ScalarPlace> place =
                 inspector_.scalar_place(level, name)) {
    watch.value = place->value;
    watch.declared = place->declared;
  } else {
    return Complaint{DebugMessage::NotAScalar, {std::string(name)}};
  }
  std::lock_guard lock(mutex_);
  watch.number = ++last_number_;
  watch.last = watch.now();
  control_.watches().push_back(watch);
  return Watchpoint{watch.number, watch.name, watch.depth};
}

std::variant<std::int64_t, Complaint> DebugSession::set_variable(std::size_t level,
                                                                 std::string_view target,
                                                                 std::string_view expression) {
  if (control_.in_the_past()) return Complaint{DebugMessage::PastIsNotChanged, {}};
  auto place = assignment_target(inspector_, level, target);
  if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
  auto value = evaluate_expression(inspector_, level, expression);
  if (const Complaint* complaint = std::get_if<Complaint>(&value)) return *complaint;
  const std::int64_t* slot = std::get<const std::int64_t*>(place);
  std::lock_guard lock(mutex_);
  // The inspector reads the frames as const; they are the session's own, and its program
  // waits while it is stopped.
  control_.assigning(const_cast<std::int64_t*>(slot));
  *const_cast<std::int64_t*>(slot) = std::get<std::int64_t>(value);
  for (RunControl::Watch& watch : control_.watches()) {
    if (watch.value == slot ||
        (watch.vector != nullptr && watch.now() && watch.vector->elements + watch.index == slot)) {
      watch.last = *slot;
    }
  }
  return *slot;
}
