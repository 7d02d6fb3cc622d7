/*
 * Derives the totals, the summary line and the display names that reports need from the outcomes
 * of a batch. Nothing is cached: each call walks the programs again. The report holds them by
 * reference, so the vector must outlive it.
 */
#include "batch/batch_report.hpp"

#include <algorithm>

#include "batch/shown_bytes.hpp"

namespace {

// "1 case", "5 cases".
std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::size_t BatchReport::cases() const {
  std::size_t cases = 0;
  for (const ProgramOutcome& program : programs) cases += program.cases.size();
  return cases;
}

std::size_t BatchReport::passed() const {
  std::size_t passed = 0;
  for (const ProgramOutcome& program : programs) passed += program.passed();
  return passed;
}

// An unusable program is tested for separately because on an empty suite it would have 0 passed of
// 0 cases and look like a success. With no programs at all the answer is true.
bool BatchReport::all_passed() const {
  return std::all_of(programs.begin(), programs.end(), [](const ProgramOutcome& program) {
    return !program.unusable && program.passed() == program.cases.size();
  });
}

std::string BatchReport::summary() const {
  // The count that leads the summary is what is left after slicing; before_shard gives the total
  // it was cut from.
  const std::string slice =
      shard ? " (shard " + shard->shown() + " of " + std::to_string(before_shard) + ")" : "";
  if (!graded) {
    return counted(cases(), "case") + slice + ": " + std::to_string(passed()) + " passed, " +
           std::to_string(cases() - passed()) + " failed";
  }
  // Counts programs by the same test as the method all_passed, whose name this local hides. The
  // two tests must stay alike, or the summary could contradict the overall result.
  const auto all_passed = static_cast<std::size_t>(
      std::count_if(programs.begin(), programs.end(), [](const ProgramOutcome& program) {
        return !program.unusable && program.passed() == program.cases.size();
      }));
  return counted(programs.size(), "program") + slice + ", " + counted(suite_size, "case") +
         " each: " + std::to_string(all_passed) + " passed every case, " +
         std::to_string(programs.size() - all_passed) + " did not";
}

std::string BatchReport::point_name(const ProgramOutcome& program,
                                    const CaseOutcome& outcome) const {
  const std::string name = shown_bytes(outcome.name);
  return graded ? shown_bytes(program.file.name) + ": " + name : name;
}

// Only the name is passed through shown_bytes here; the detail and the diff go out as they stand,
// so they must be fit to show when the outcome is filled.
std::vector<std::string> failure_lines(const CaseOutcome& outcome) {
  std::vector<std::string> lines{shown_bytes(outcome.name) + ": " + outcome.detail};
  for (const std::string& line : outcome.diff) lines.push_back("  " + line);
  return lines;
}
