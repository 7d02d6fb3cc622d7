/*
 * Runs one program or a folder of graded programs against a suite of cases, writes the reports and
 * returns the exit status. The report files are opened first, then names are collected, checked
 * for emptiness and cut down to the shard, and only then are programs and cases loaded and run.
 * One BatchReport feeds every format, so they all describe the same outcomes. The status is 0 when
 * all passed, 1 when not, and 2 when the batch could not run or a report could not be written.
 */
#include "batch/batch_command.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "batch/batch_report.hpp"
#include "batch/json_report.hpp"
#include "batch/junit_report.hpp"
#include "batch/shown_bytes.hpp"
#include "batch/tap_report.hpp"
#include "batch/text_report.hpp"

namespace {

// A report's file, opened before anything runs so that a wrong path costs no batch.
struct ReportFile {
  std::filesystem::path path;
  std::ofstream stream;
};

// None means either that no report was asked for or that opening failed; `failed` tells them apart
// and, once set, keeps later files from being opened. Opening empties an existing file, even if
// the batch is then refused.
std::optional<ReportFile> open_report(const std::optional<std::filesystem::path>& path,
                                      std::ostream& errors, bool& failed) {
  if (!path || failed) return std::nullopt;
  ReportFile file{*path, std::ofstream(*path, std::ios::binary | std::ios::trunc)};
  if (!file.stream) {
    errors << "tacit-test: cannot write " << shown_bytes(path->string()) << ": "
           << std::strerror(errno) << '\n';
    failed = true;
    return std::nullopt;
  }
  return file;
}

// Closing flushes what is still buffered, and an earlier failed write stays in the stream's state,
// so this one test covers the whole report. A report not asked for counts as written.
bool close_report(std::optional<ReportFile>& file, std::ostream& errors) {
  if (!file) return true;
  file->stream.close();
  if (file->stream) return true;
  errors << "tacit-test: cannot write " << shown_bytes(file->path.string()) << ": "
         << std::strerror(errno) << '\n';
  return false;
}

}  // namespace

int run_tacit_test(const BatchOptions& options, const RunnerMaker& maker, std::ostream& out,
                   std::ostream& errors) {
  constexpr int unusable = 2;
  bool failed = false;
  std::optional<ReportFile> junit = open_report(options.junit, errors, failed);
  std::optional<ReportFile> json = open_report(options.json, errors, failed);
  if (failed) return unusable;

  const auto complain = [&](const std::string& text) {
    errors << "tacit-test: " << text << '\n';
    return unusable;
  };
  std::vector<std::string> names;
  std::vector<ProgramFile> files;
  try {
    names = find_case_names(options.cases);
    if (options.graded) files = find_program_files(options.program);
  } catch (const std::filesystem::filesystem_error& error) {
    return complain("cannot read " + shown_bytes(error.path1().string()) + ": " +
                    error.code().message());
  }
  // An empty suite or folder is a wrong path far more often than a suite meant to pass.
  if (names.empty()) {
    return complain("no cases in " + shown_bytes(options.cases.string()) +
                    " (a case is NAME.in with its NAME.out)");
  }
  if (options.graded && files.empty()) {
    return complain("no programs in " + shown_bytes(options.program.string()) +
                    " (NAME.tac, FOLDER/program.tac)");
  }
  if (!options.graded) files.push_back({options.program.string(), options.program});

  // A shard divides the programs when grading and the cases otherwise, so the full count is taken
  // from the same list, before it is cut. The emptiness tests came earlier, so a shard left with
  // nothing is not taken for a wrong path.
  const std::size_t before_shard = options.graded ? files.size() : names.size();
  if (options.shard) {
    if (options.graded) {
      files = options.shard->of(std::move(files));
    } else {
      names = options.shard->of(std::move(names));
    }
  }
  std::vector<ProgramSource> programs;
  for (ProgramFile& file : files) programs.push_back(read_program_source(std::move(file)));
  const std::vector<TestCase> cases = load_cases(options.cases, names, options.threads);
  const std::vector<ProgramOutcome> outcomes =
      run_batch(programs, cases, options.limits, options.threads, maker);

  const BatchReport report{outcomes, options.graded, cases.size(), options.shard, before_shard};
  if (options.tap) {
    write_tap_report(out, report);
  } else {
    write_text_report(out, report);
  }
  out.flush();
  if (junit) write_junit_report(junit->stream, report);
  if (json) write_json_report(json->stream, report);
  // Both files are closed before either result is tested, so a failure of the first does not hide
  // one of the second.
  const bool junit_written = close_report(junit, errors);
  const bool json_written = close_report(json, errors);
  if (!junit_written || !json_written) return unusable;
  return report.all_passed() ? 0 : 1;
}
