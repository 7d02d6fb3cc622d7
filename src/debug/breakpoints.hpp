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
};

// The breakpoints of a run, with one mark per statement so that the run tests a step
// against all of them in one look.
class Breakpoints {
 public:
  explicit Breakpoints(const std::vector<Function>& functions);

  // Where FUNC, FUNC:LINE or LINE stops: the first statement that runs at or after the
  // line (a label runs nothing: jumps land after it), or why there is none.
  std::variant<StatementPlace, Complaint> resolve(std::string_view where) const;

  void add(const Breakpoint& breakpoint);
  bool remove(int number);
  const std::vector<Breakpoint>& list() const { return list_; }

  // Whether a breakpoint stands at the statement.
  bool at(std::uint32_t function, std::uint32_t statement) const {
    return marks_[numbering_(function, statement)] != 0;
  }
  // The first breakpoint at `place`, its hit counted; a temporary one is removed, and
  // then the copy given is the only trace of it.
  Breakpoint hit(StatementPlace place);
  // The first breakpoint at `place`, if any, left as it is.
  const Breakpoint* first_at(StatementPlace place) const;

 private:
  std::optional<StatementPlace> first_running_at_or_after(std::uint32_t function,
                                                          std::size_t line) const;

  const std::vector<Function>& functions_;
  StatementNumbering numbering_;      // of the marks
  std::vector<std::uint16_t> marks_;  // breakpoints per statement
  std::vector<Breakpoint> list_;
};
