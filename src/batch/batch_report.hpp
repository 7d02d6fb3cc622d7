#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_run.hpp"
#include "batch/shard.hpp"

// What every report is made from: the outcomes, and what was sliced off to get them.
struct BatchReport {
  const std::vector<ProgramOutcome>& programs;
  bool graded = false;         // --programs: one row per program
  std::size_t suite_size = 0;  // the cases each program ran
  std::optional<Shard> shard;
  std::size_t before_shard = 0;  // cases (or, graded, programs) before the slice was taken

  std::size_t cases() const;
  std::size_t passed() const;
  // Every case passed, and every program could be run.
  bool all_passed() const;
  // "5 cases: 3 passed, 2 failed", "3 programs, 12 cases each: 1 passed every case, 2 did not".
  std::string summary() const;
  // A test point's or a test case's name: the case, after its program's name when graded.
  std::string point_name(const ProgramOutcome& program, const CaseOutcome& outcome) const;
};

// The lines that tell one failing case: "NAME: DETAIL", then its diff, indented by two.
std::vector<std::string> failure_lines(const CaseOutcome& outcome);
