#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "program/function.hpp"
#include "program/statement_numbering.hpp"

// What --stats reports, gathered while the program runs, from the moment this is made.
// Statements are counted one by one, the cheapest count to keep at every step; the sums
// by type and by function are made for the report.
class RunStatistics {
 public:
  explicit RunStatistics(const std::vector<Function>& functions);

  // One counter per statement of the function with index `function`, for the watcher
  // of the run to add to.
  std::uint64_t* statement_counts(std::size_t function) {
    return counts_.data() + numbering_.first(function);
  }
  // How often statement `statement` of the function with index `function` ran.
  std::uint64_t count(std::size_t function, std::size_t statement) const {
    return counts_[numbering_(function, statement)];
  }

  // Where the runs of a conditional jump went; a run that ended the program is in neither.
  struct Branches {
    std::uint64_t taken = 0;
    std::uint64_t fell_through = 0;
  };
  void branched(std::size_t function, std::size_t statement, bool taken) {
    Branches& branches = branches_[numbering_(function, statement)];
    ++(taken ? branches.taken : branches.fell_through);
  }
  const Branches& branches(std::size_t function, std::size_t statement) const {
    return branches_[numbering_(function, statement)];
  }
  void called() { ++calls_; }
  void nested(std::size_t depth) { deepest_ = std::max(deepest_, depth); }

  // On standard error; statement types and functions that ran, most frequent first.
  void report() const;

 private:
  const std::vector<Function>& functions_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  StatementNumbering numbering_;
  std::vector<std::uint64_t> counts_;  // by statement number
  std::vector<Branches> branches_;     // by statement number, kept for conditional jumps
  std::uint64_t calls_ = 0;
  std::size_t deepest_ = 0;
};

// A time in seconds as --stats writes it, to the microsecond.
std::string seconds_text(std::chrono::steady_clock::duration elapsed);
