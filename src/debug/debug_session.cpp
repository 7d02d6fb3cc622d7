#include "debug/debug_session.hpp"

#include <algorithm>
#include <new>

#include "debug/debug_messages.hpp"
#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

namespace {

// The fatal report hook takes no context: the one session whose program runs.
DebugSession* reporting_session = nullptr;
std::thread::id reporting_thread;

}  // namespace

DebugSession::DebugSession(const std::string& program_path, Settings settings)
    : interpreter_(program_path, TranslationOptions{.optimize = false}),
      lines_(read_program_file(program_path)),
      settings_(std::move(settings)),
      control_(interpreter_, *this),
      observer_(interpreter_,
                {.trace = nullptr, .profile = false, .step_limit = settings_.step_limit}),
      inspector_(control_) {
  if (settings_.stop_at_entry) control_.stop_at_entry();
  control_.limit_depth(settings_.depth_limit);
}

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
  if (reporting_session == this) {
    set_fatal_report_hook(nullptr);
    reporting_session = nullptr;
  }
}

void DebugSession::start() {
  std::lock_guard lock(mutex_);
  state_ = State::Running;
  program_ = std::thread([this] { run(); });
}

void DebugSession::run() {
  reporting_session = this;
  reporting_thread = std::this_thread::get_id();
  set_fatal_report_hook(report_fault);
  try {
    try {
      BothObservers<RunControl, RunObserver> both{control_, observer_};
      interpreter_.interpret(both);
    } catch (const std::bad_alloc&) {
      fail(Message::OutOfMemory);
    }
    end(StopEvent::of(StopReason::Exited));
  } catch (const Abandoned&) {
    // The front end is done with the program; what it held is freed.
  }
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
    session.stop_here(lock, event);
  }
  StopEvent ended = StopEvent::of(StopReason::Exited);
  ended.exit_status = fault.exit_status;
  session.end(ended);
  // The report ends the run: unwound, not returned from.
  throw Abandoned{};
}

Resumption DebugSession::stop_here(std::unique_lock<std::mutex>& lock, const StopEvent& event) {
  if (abandon_) throw Abandoned{};
  state_ = State::Stopped;
  last_ = event;
  resumption_.reset();
  tell_stop(lock, event);
  changed_.wait(lock, [&] { return resumption_.has_value(); });
  if (abandon_) throw Abandoned{};
  state_ = State::Running;
  return *resumption_;
}

void DebugSession::end(const StopEvent& event) {
  std::unique_lock lock(mutex_);
  state_ = State::Ended;
  last_ = event;
  tell_stop(lock, event);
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

void DebugSession::attend(RunControl& run) {
  std::lock_guard lock(mutex_);
  if (abandon_) throw Abandoned{};
  for (auto& change : changes_) change(run);
  changes_.clear();
}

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
  } else if (state_ != State::Ended) {
    change(control_);
  }
}

std::variant<Breakpoint, Complaint> DebugSession::add_breakpoint(std::string_view where,
                                                                 bool temporary) {
  // The program's text never changes: resolving needs no lock.
  auto place = control_.breakpoints().resolve(where);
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
  if (number < 1 || number > last_number_) return false;
  // While the program runs it cannot be told whether the number was deleted already.
  if (state_ == State::Running) {
    change_control([remove](RunControl& run) { remove(run); });
    return true;
  }
  return remove(control_);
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
  std::optional<RunInspector::ScalarPlace> place = inspector_.scalar_place(level, name);
  if (!place) return Complaint{DebugMessage::NotAScalar, {std::string(name)}};
  std::lock_guard lock(mutex_);
  RunControl::Watch watch{++last_number_, std::string(name), inspector_.frame(level).depth,
                          place->value,   place->declared,   std::nullopt};
  if (*place->declared != 0) watch.last = *place->value;
  control_.watches().push_back(watch);
  return Watchpoint{watch.number, watch.name, watch.depth};
}
