#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "debug/debug_session.hpp"
#include "debug/interrupt.hpp"
#include "support/program_file.hpp"

namespace {

// main computes r = twice(n + 1) in a loop; twice declares a vector on the way.
const char* const program =
    "func main\n"      // 1
    ". n\n"            // 2
    ". r\n"            // 3
    ": top\n"          // 4 (c is declared by the first pass: line 9)
    "+ n, n, 1\n"      // 5
    "param n\n"        // 6
    "call twice, r\n"  // 7
    ". c\n"            // 8
    "< c, r, 5\n"      // 9
    "?:= top, c\n"     // 10
    "endfunc\n"        // 11
    "func twice\n"     // 12
    ".[] cells, 3\n"   // 13
    ". t\n"            // 14
    "+ t, $0, $0\n"    // 15
    "ret t\n"          // 16
    "endfunc\n";

DebugSession::Settings running_from_the_start() {
  DebugSession::Settings settings;
  settings.stop_at_entry = false;
  return settings;
}

std::size_t line_of(const DebugSession& session, std::size_t level = 0) {
  return session.inspector().frame(level).statement->line;
}

// Resumes as asked and gives the line where the program stops next.
std::size_t after(DebugSession& session, ResumeMode mode, StopReason expected) {
  session.resume({mode});
  StopEvent stop = session.wait();
  EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(expected));
  return stop.reason == StopReason::Exited ? 0 : line_of(session);
}

TEST(DebugSession, StepsNextsAndFinishesAsGdbDoes) {
  ProgramFile file(program);
  DebugSession session(file.path(), {});
  session.start();
  EXPECT_EQ(static_cast<int>(session.wait().reason), static_cast<int>(StopReason::Entry));
  EXPECT_EQ(line_of(session), 2u);
  EXPECT_EQ(after(session, ResumeMode::Step, StopReason::Step), 3u);
  // A label runs as a statement when execution falls through it.
  EXPECT_EQ(after(session, ResumeMode::Step, StopReason::Step), 4u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 5u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 6u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 7u);
  // next goes over the call; step goes into it.
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 8u);
  EXPECT_EQ(session.inspector().scalar(0, "r"), 2);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 9u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 10u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 5u);  // after the label
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 6u);
  EXPECT_EQ(after(session, ResumeMode::Next, StopReason::Step), 7u);
  EXPECT_EQ(after(session, ResumeMode::Step, StopReason::Step), 13u);
  EXPECT_EQ(session.inspector().frame_count(), 2u);
  EXPECT_EQ(line_of(session, 1), 7u);
  EXPECT_EQ(after(session, ResumeMode::Finish, StopReason::Step), 8u);
  EXPECT_EQ(session.inspector().frame_count(), 1u);
  EXPECT_EQ(session.inspector().scalar(0, "r"), 4);
  session.resume({ResumeMode::Continue});
  StopEvent end = session.wait();
  EXPECT_EQ(static_cast<int>(end.reason), static_cast<int>(StopReason::Exited));
  EXPECT_EQ(end.exit_status, 0);
}

// What a stop shows of every frame: its line, its arguments, scalars and vectors.
std::string stop_seen(const DebugSession& session) {
  const RunInspector& run = session.inspector();
  std::string seen;
  for (std::size_t level = 0; level < run.frame_count(); ++level) {
    seen += std::to_string(line_of(session, level)) + ":";
    for (const auto& scalars : {run.parameters(level), run.scalars(level)}) {
      for (const RunInspector::Scalar& scalar : scalars) {
        seen.append(" ").append(scalar.name).append("=").append(std::to_string(scalar.value));
      }
    }
    for (const RunInspector::Vector& vector : run.vectors(level)) {
      seen.append(" ").append(vector.name).append("={");
      for (std::int64_t element : vector.elements) seen.append(std::to_string(element)).append(",");
      seen.append("}");
    }
    seen += " | ";
  }
  return seen;
}

// Programs that make every kind of change a statement can: scalars and elements,
// vectors declared again, params queued, passed, left to the next call or vanishing with
// their frame, frames pushed and popped with their vectors, by ret and by a jump to a
// label that ends the function.
const char* const recursion_with_vectors =
    "func main\n"
    ". n\n"
    "= n, 3\n"
    "param n\n"
    "call down, n\n"
    ".> n\n"
    "endfunc\n"
    "func down\n"
    ".[] v, 2\n"
    "[]= v, 1, $0\n"
    "?:= more, $0\n"
    "ret $0\n"
    ": more\n"
    ". m\n"
    "- m, $0, 1\n"
    "param m\n"
    "param m\n"
    "call down, m\n"
    ".[] v, 3\n"
    "[]= v, 2, m\n"
    "ret m\n"
    "endfunc\n";
const char* const queues_and_ends =
    "func main\n"
    ". x\n"
    "= x, 5\n"
    "param x\n"
    "?:= skip, 1\n"
    "call show\n"
    ": skip\n"
    "param x\n"
    "call show\n"
    "endfunc\n"
    "func show\n"
    ".[] q, 1\n"
    "[]= q, 0, $1\n"
    "param $0\n"
    "?:= out, 1\n"
    ". never\n"
    ": out\n"
    "endfunc\n";

TEST(DebugSession, StepsBackThroughExactlyWhatEachStepForwardShowed) {
  for (const char* text : {program, recursion_with_vectors, queues_and_ends}) {
    SCOPED_TRACE(text);
    ProgramFile file(text);
    DebugSession session(file.path(), {});
    session.start();
    std::vector<std::string> forward;
    for (StopEvent stop = session.wait(); stop.reason != StopReason::Exited;
         stop = session.wait()) {
      forward.push_back(stop_seen(session));
      session.resume({ResumeMode::Step});
    }
    ASSERT_GT(forward.size(), 8u);
    // Back from the end, one statement at a time, to the first, and no further.
    for (std::size_t k = forward.size(); k-- > 0;) {
      session.rewind(DebugSession::Rewind::Step);
      StopEvent stop = session.wait();
      EXPECT_FALSE(stop.history_start) << k;
      EXPECT_EQ(stop_seen(session), forward[k]) << k;
    }
    session.rewind(DebugSession::Rewind::Step);
    EXPECT_TRUE(session.wait().history_start);
    EXPECT_EQ(stop_seen(session), forward[0]);
    // Forward again from the start: the same stops, to the same end.
    for (std::size_t k = 1; k < forward.size(); ++k) {
      session.resume({ResumeMode::Step});
      session.wait();
      EXPECT_EQ(stop_seen(session), forward[k]) << k;
    }
    session.resume({ResumeMode::Step});
    EXPECT_EQ(static_cast<int>(session.wait().reason), static_cast<int>(StopReason::Exited));
  }
}

// The stops of a run stepped statement by statement from the start, after going back
// `back` statements and on again at the stop `turn`.
std::vector<std::string> stepped_stops(const char* text, std::size_t turn, std::size_t back) {
  ProgramFile file(text);
  DebugSession session(file.path(), {});
  session.start();
  std::vector<std::string> stops;
  for (StopEvent stop = session.wait(); stop.reason != StopReason::Exited; stop = session.wait()) {
    stops.push_back(stop_seen(session));
    if (stops.size() == turn + 1) {
      for (std::size_t k = 0; k < back; ++k) {
        session.rewind(DebugSession::Rewind::Step);
        session.wait();
      }
      for (std::size_t k = 0; k < back; ++k) {
        session.resume({ResumeMode::Step});
        session.wait();
      }
      EXPECT_EQ(stop_seen(session), stops.back());
    }
    session.resume({ResumeMode::Step});
  }
  return stops;
}

TEST(DebugSession, RunsOnAfterGoingBackAsIfItHadNeverGoneBack) {
  for (const char* text : {program, recursion_with_vectors, queues_and_ends}) {
    SCOPED_TRACE(text);
    const std::vector<std::string> straight = stepped_stops(text, SIZE_MAX, 0);
    // What the run goes on from, its params queued among it, is as it was.
    for (std::size_t turn = 2; turn < straight.size(); ++turn) {
      EXPECT_EQ(stepped_stops(text, turn, 2), straight) << turn;
    }
  }
}

TEST(DebugSession, ShowsTheFramesOfABreakpoint) {
  ProgramFile file(program);
  DebugSession session(file.path(), running_from_the_start());
  auto set = session.add_breakpoint("twice:15", false);
  ASSERT_TRUE(std::holds_alternative<Breakpoint>(set));
  EXPECT_EQ(std::get<Breakpoint>(set).number, 1);
  session.start();
  StopEvent stop = session.wait();
  EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(StopReason::Breakpoint));
  EXPECT_EQ(stop.number, 1);
  const RunInspector& run = session.inspector();
  ASSERT_EQ(run.frame_count(), 2u);
  EXPECT_EQ(run.frame(0).function->name, "twice");
  EXPECT_EQ(run.frame(0).arguments, 1u);
  EXPECT_EQ(run.frame(1).arguments, std::nullopt);
  ASSERT_EQ(run.parameters(0).size(), 1u);
  EXPECT_EQ(run.parameters(0)[0].name, "$0");
  EXPECT_EQ(run.parameters(0)[0].value, 1);
  ASSERT_EQ(run.scalars(0).size(), 1u);
  EXPECT_EQ(run.scalars(0)[0].name, "t");
  ASSERT_EQ(run.vectors(0).size(), 1u);
  EXPECT_EQ(run.vectors(0)[0].elements.size(), 3u);
  EXPECT_EQ(run.scalar(1, "n"), 1);
  EXPECT_EQ(run.scalar(1, "c"), std::nullopt);  // not declared yet
  // The breakpoint holds on the next call; deleted, it lets the run end.
  session.resume({});
  EXPECT_EQ(static_cast<int>(session.wait().reason), static_cast<int>(StopReason::Breakpoint));
  EXPECT_EQ(session.inspector().scalar(0, "$0"), 2);
  EXPECT_TRUE(session.delete_breakpoint(1));
  EXPECT_FALSE(session.delete_breakpoint(1));
  session.resume({});
  StopEvent end = session.wait();
  EXPECT_EQ(static_cast<int>(end.reason), static_cast<int>(StopReason::Exited));
  EXPECT_EQ(end.exit_status, 0);
}

TEST(DebugSession, StopsAtAReportThatEndsTheRunAndEndsWithItsStatus) {
  ProgramFile file("func main\n. r\ncall f, r\nendfunc\nfunc f\n. x\n/ x, 1, x\nret x\nendfunc\n");
  DebugSession session(file.path(), running_from_the_start());
  session.start();
  StopEvent fault = session.wait();
  EXPECT_EQ(static_cast<int>(fault.reason), static_cast<int>(StopReason::Fault));
  EXPECT_EQ(fault.fault_text, "Division by zero.");
  EXPECT_EQ(fault.exit_status, 1);
  EXPECT_EQ(line_of(session), 7u);
  EXPECT_EQ(line_of(session, 1), 3u);
  session.resume({});
  StopEvent end = session.wait();
  EXPECT_EQ(static_cast<int>(end.reason), static_cast<int>(StopReason::Exited));
  EXPECT_EQ(end.exit_status, 1);
}

TEST(DebugSession, StopsWhenAWatchedScalarChanges) {
  ProgramFile file("func main\n. i\n: top\n. j\n+ i, i, 1\n= j, i\n< c, i, 3\n:= top\nendfunc\n");
  DebugSession session(file.path(), {});
  session.start();
  session.wait();
  session.resume({ResumeMode::Step});
  session.wait();  // i is declared now
  auto watch = session.watch(0, "i");
  ASSERT_TRUE(std::holds_alternative<DebugSession::Watchpoint>(watch));
  session.resume({});
  StopEvent stop = session.wait();
  EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(StopReason::Watch));
  EXPECT_EQ(stop.watched, "i");
  EXPECT_EQ(stop.old_value, 0);
  EXPECT_EQ(stop.new_value, 1);
  EXPECT_EQ(line_of(session), 6u);  // the statement after the change
  EXPECT_TRUE(std::holds_alternative<Complaint>(session.watch(0, "nothing")));
}

const char* const endless = "func main\n. i\n: top\n+ i, i, 1\n:= top\nendfunc\n";

// Counts the stops that on_stop tells of, so that a test can wait for one with a deadline:
// a lost pause leaves the program running for ever, and session.wait() with it.
class StopCounter {
 public:
  void told() {
    {
      std::lock_guard lock(mutex_);
      ++stops_;
    }
    changed_.notify_all();
  }
  bool reached(int stops) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return stops_ >= stops; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int stops_ = 0;
};

TEST(DebugSession, PausesARunningProgramWhenAsked) {
  ProgramFile file(endless);
  DebugSession session(file.path(), running_from_the_start());
  session.start();
  session.pause();
  StopEvent stop = session.wait();
  EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(StopReason::Pause));
  EXPECT_GE(line_of(session), 2u);
}

// The front end pauses just after it resumes (the debug adapter ending a run, a Ctrl-C
// right after continue) while the program is still waking up from its stop.
TEST(DebugSession, APauseJustAfterAResumeAlwaysStopsTheProgram) {
  ProgramFile file(endless);
  struct Way {
    const char* name;
    std::function<void(DebugSession&)> pause;
  };
  const Way ways[] = {
      {"pause", [](DebugSession& session) { session.pause(); }},
      {"Ctrl-C", [](DebugSession& /*session*/) { std::raise(SIGINT); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    StopCounter counter;
    DebugSession::Settings settings;
    settings.on_stop = [&](const StopEvent& /*event*/) { counter.told(); };
    DebugSession session(file.path(), settings);
    PauseOnInterrupt interrupt(session.control(), true);
    session.start();
    ASSERT_TRUE(counter.reached(1));
    session.wait();
    for (int round = 1; round <= 1000; ++round) {
      session.resume({});
      // Now at once, now a little later: the program is somewhere on its way back.
      for (int wait = 0; wait < round % 4; ++wait) std::this_thread::yield();
      way.pause(session);
      // Lost, the pause would leave the program running: destroying the session ends it.
      ASSERT_TRUE(counter.reached(round + 1)) << "the pause of round " << round << " was lost";
      StopEvent stop = session.wait();
      ASSERT_EQ(static_cast<int>(stop.reason), static_cast<int>(StopReason::Pause));
    }
  }
}

// A Ctrl-C at the prompt is for the prompt: the program goes on to its breakpoint.
TEST(DebugSession, DropsAPauseAskedForWhileStoppedWhenResumed) {
  ProgramFile file(endless);
  DebugSession session(file.path(), {});
  session.start();
  session.wait();
  session.pause();
  ASSERT_TRUE(std::holds_alternative<Breakpoint>(session.add_breakpoint("4", false)));
  session.resume({});
  StopEvent stop = session.wait();
  EXPECT_EQ(static_cast<int>(stop.reason), static_cast<int>(StopReason::Breakpoint));
  EXPECT_EQ(line_of(session), 4u);
}

TEST(DebugSession, ComplainsOfBreakpointsThatCannotBe) {
  ProgramFile file(program);
  DebugSession session(file.path(), {});
  auto text = [&](const char* where) {
    auto set = session.add_breakpoint(where, false);
    return std::holds_alternative<Complaint>(set) ? std::get<Complaint>(set).text() : "set";
  };
  EXPECT_EQ(text("twise"), "No function twise in the program; did you mean twice?");
  EXPECT_EQ(text("nothing"), "No function nothing in the program.");
  EXPECT_EQ(text("twice:40"), "Function twice has no statement at or after line 40.");
  EXPECT_EQ(text("40"), "No statement runs at or after line 40.");
  EXPECT_EQ(text("12"), "set");  // a header: the block's first statement
  EXPECT_EQ(text("4"), "set");   // a label: the statement after it
}

}  // namespace
