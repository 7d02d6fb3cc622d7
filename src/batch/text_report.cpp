/*
 * Lays out the plain report, in two forms that both end with the summary. A graded batch prints
 * grade_table and then each malformed case once; an ungraded one prints the failure lines of each
 * case that did not pass, or a single line for a program that could not run. grade_table returns
 * lines rather than writing them, so a caller can put its own prefix before each.
 */
#include "batch/text_report.hpp"

#include <algorithm>

#include "batch/shown_bytes.hpp"

namespace {

std::string padded_right(std::string text, std::size_t width) {
  // max keeps resize from cutting a text longer than width.
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string padded_left(const std::string& text, std::size_t width) {
  // min keeps the unsigned subtraction from wrapping when text is longer than width.
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

// The cases that no program could pass: told once below the table, since every row
// counts them failed. The first program that ran has each of them as malformed.
std::vector<const CaseOutcome*> malformed_cases(const BatchReport& report) {
  // The pointers lead into report, so they hold only while it lives and its cases stay put.
  std::vector<const CaseOutcome*> malformed;
  const auto ran = std::find_if(report.programs.begin(), report.programs.end(),
                                [](const ProgramOutcome& program) { return !program.unusable; });
  if (ran == report.programs.end()) return malformed;
  for (const CaseOutcome& outcome : ran->cases) {
    if (outcome.verdict == Verdict::MalformedCase) malformed.push_back(&outcome);
  }
  return malformed;
}

}  // namespace

std::vector<std::string> grade_table(const BatchReport& report) {
  struct Row {
    std::string name, passed, score, note;
  };
  std::vector<Row> rows{{"program", "passed", "score", ""}};
  for (const ProgramOutcome& program : report.programs) {
    const std::size_t total = program.cases.size();
    const std::size_t passed = program.passed();
    // Integer division rounds down: 199 of 200 gives 99. A program that could not run scores 0,
    // tested first so that it does not get the 100 of an empty suite.
    const std::size_t percent = program.unusable ? 0 : total == 0 ? 100 : passed * 100 / total;
    rows.push_back({shown_bytes(program.file.name),
                    std::to_string(passed) + "/" + std::to_string(total),
                    std::to_string(percent) + "%", program.unusable.value_or("")});
  }
  std::size_t name_width = 0;
  std::size_t passed_width = 0;
  std::size_t score_width = 0;
  // The heading row is measured too, so a column is at least as wide as its title.
  for (const Row& row : rows) {
    name_width = std::max(name_width, row.name.size());
    passed_width = std::max(passed_width, row.passed.size());
    score_width = std::max(score_width, row.score.size());
  }
  std::vector<std::string> lines;
  for (const Row& row : rows) {
    std::string line = padded_right(row.name, name_width) + "  " +
                       padded_left(row.passed, passed_width) + "  " +
                       padded_left(row.score, score_width);
    if (!row.note.empty()) line += "  " + row.note;
    lines.push_back(std::move(line));
  }
  return lines;
}

void write_text_report(std::ostream& out, const BatchReport& report) {
  if (report.graded) {
    for (const std::string& line : grade_table(report)) out << line << '\n';
    for (const CaseOutcome* outcome : malformed_cases(report)) {
      // Only the first failure line is printed here, while the ungraded branch prints them all.
      out << "FAIL " << failure_lines(*outcome).front() << '\n';
    }
  } else {
    for (const ProgramOutcome& program : report.programs) {
      if (program.unusable) {
        // One line for the program rather than the same line for each of its cases.
        out << "FAIL " << shown_bytes(program.file.name) << ": " << *program.unusable << '\n';
        continue;
      }
      for (const CaseOutcome& outcome : program.cases) {
        if (outcome.verdict == Verdict::Passed) continue;
        const std::vector<std::string> lines = failure_lines(outcome);
        out << "FAIL " << lines.front() << '\n';
        for (std::size_t i = 1; i < lines.size(); ++i) out << lines[i] << '\n';
      }
    }
  }
  out << report.summary() << '\n';
}
