#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "debug/complaint.hpp"
#include "program/function.hpp"
#include "program/statement_numbering.hpp"

// A statement of the program: its function's index in the program and its own index.
struct StatementPlace {
  std::uint32_t function;
  std::uint32_t statement;

  bool operator==(const StatementPlace&) const = default;
};

struct Breakpoint {
  int number;
  StatementPlace place;
  bool temporary;
  std::uint64_t hits = 0;
  std::string condition = {};      // an expression over the frame; empty: always
  std::uint64_t ignore_count = 0;  // hits to go on from before it stops
  std::string log_message = {};    // a log point's: written at a hit, which goes on
};

// The breakpoints of a run, with one mark per statement so that the run tests a step
// against all of them in one look.
class Breakpoints {
 public:
  explicit Breakpoints(const std::vector<Function>& functions);

  // Where FUNC, FUNC:LINE, FUNC:LABEL, LINE or FILE:LINE (FILE: the program's path as
  // given, or its last part) stops: the first statement that runs at or after the line or
  // the label (a label runs nothing: jumps land after it), or why there is none.
  std::variant<StatementPlace, Complaint> resolve(std::string_view where,
                                                  std::string_view program_path) const;

  void add(const Breakpoint& breakpoint);
  bool remove(int number);
  const std::vector<Breakpoint>& list() const { return list_; }

  // Whether a breakpoint stands at the statement.
  bool at(std::uint32_t function, std::uint32_t statement) const {
    return marks_[numbering_(function, statement)] != 0;
  }
  // The first breakpoint at `place` whose condition `judge.holds` and whose hits to
  // ignore are used up, its hit counted (a hit is one whose condition holds); a log
  // point is given to `judge.log` and passed. A temporary one is removed, and then the
  // copy given is the only trace of it. None when none stops.
  template <class Judge>
  std::optional<Breakpoint> hit(StatementPlace place, Judge& judge) {
    for (Breakpoint& breakpoint : list_) {
      if (breakpoint.place != place) continue;
      if (!breakpoint.condition.empty() && !judge.holds(breakpoint.condition)) continue;
      ++breakpoint.hits;
      if (breakpoint.ignore_count > 0) {
        --breakpoint.ignore_count;
        continue;
      }
      if (!breakpoint.log_message.empty()) {
        judge.log(breakpoint);
        continue;
      }
      Breakpoint hit = breakpoint;
      if (hit.temporary) remove(hit.number);
      return hit;
    }
    return std::nullopt;
  }
  // The breakpoint of that number; none when there is none.
  Breakpoint* find(int number);

 private:
  std::optional<StatementPlace> first_running_at_or_after(std::uint32_t function,
                                                          std::size_t line) const;
  std::variant<StatementPlace, Complaint> in_file(std::size_t line) const;
  std::variant<StatementPlace, Complaint> after_label(std::uint32_t function,
                                                      std::string_view label) const;

  const std::vector<Function>& functions_;
  StatementNumbering numbering_;      // of the marks
  std::vector<std::uint16_t> marks_;  // breakpoints per statement
  std::vector<Breakpoint> list_;
};
