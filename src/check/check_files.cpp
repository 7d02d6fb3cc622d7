/*
 * Checks program files, on several threads when there are enough files, and writes the findings in
 * the order the paths were given. Checks starts the workers; each claims indices from next_ and
 * puts its results in results_ under mutex_, while check_program_files calls take for index 0, 1,
 * 2 and so on, waiting for each in turn. The reports are written by that loop, not by the workers,
 * so they come out whole and in order. The exit status comes from the totals gathered on the way.
 */
#include "check/check_files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "check/check_messages.hpp"
#include "check/check_report.hpp"
#include "check/program_check.hpp"
#include "check/program_lines.hpp"
#include "program/loader.hpp"

namespace {

// What one file's check leaves to write.
struct FileResult {
  // 0 when the file was read, otherwise an errno value for strerror.
  int read_error = 0;
  std::string report;  // empty without findings
  std::size_t errors = 0;
  std::size_t warnings = 0;
};

FileResult check_file(const std::string& path, const CheckSettings& settings, bool colour) {
  FileResult result;
  std::string text;
  bool from_input = path == "-";
  result.read_error =
      from_input ? read_program_stream(STDIN_FILENO, text) : read_program_file(path, text);
  if (result.read_error != 0) return result;
  ProgramLines lines(std::move(text));
  std::vector<Diagnostic> diagnostics = check_program_lines(lines, settings);
  for (const Diagnostic& diagnostic : diagnostics) {
    ++(diagnostic.severity == Severity::Error ? result.errors : result.warnings);
  }
  if (!diagnostics.empty()) {
    result.report = render_diagnostics(from_input ? "<stdin>" : path, lines, diagnostics, colour);
  }
  return result;
}

// The files' results as they are made, taken in order. A few files are checked where
// they are taken; more by a pool of threads, one a processor at most.
class Checks {
 public:
  Checks(const std::vector<std::string>& paths, const CheckSettings& settings, bool colour)
      : paths_(paths), settings_(settings), colour_(colour), results_(paths.size()) {
    constexpr std::size_t files_per_thread = 4;
    // 20 files on 8 processors want 5 workers; 7 files want 1, which gains nothing over checking
    // them in take, so none starts. hardware_concurrency may return 0, with the same effect.
    std::size_t wanted =
        std::min<std::size_t>(std::thread::hardware_concurrency(), paths.size() / files_per_thread);
    try {
      for (std::size_t i = 0; wanted > 1 && i < wanted; ++i)
        workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer threads, or none, and the files are checked all the same.
    }
  }
  Checks(const Checks&) = delete;
  Checks& operator=(const Checks&) = delete;
  ~Checks() {
    // Workers find no index left after the file they are on, so an early exit from the caller's
    // loop waits for those files and not for the rest.
    next_.store(paths_.size());
    for (std::thread& worker : workers_) worker.join();
  }

  FileResult take(std::size_t index) {
    if (workers_.empty()) return check_file(paths_[index], settings_, colour_);
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] { return results_[index].has_value(); });
    FileResult result = std::move(*results_[index]);
    // Frees the stored result early. Each index may be taken once: with workers, a second take
    // would wait for a result that is not made again.
    results_[index].reset();
    return result;
  }

 private:
  void work() {
    for (std::size_t index; (index = next_.fetch_add(1)) < paths_.size();) {
      FileResult result;
      try {
        result = check_file(paths_[index], settings_, colour_);
      } catch (const std::bad_alloc&) {
        // Told as the file's, while the other files go on.
        result = FileResult();
        result.read_error = ENOMEM;
      }
      {
        // Stored under the lock that take holds while it tests the slot, so the wake-up cannot
        // fall between its test and its wait.
        std::lock_guard lock(mutex_);
        results_[index] = std::move(result);
      }
      made_.notify_all();
    }
  }

  // Held by reference, as settings_ is, so both must outlive this object and its workers.
  const std::vector<std::string>& paths_;
  const CheckSettings& settings_;
  bool colour_;
  std::vector<std::optional<FileResult>> results_;
  std::atomic<std::size_t> next_ = 0;
  std::mutex mutex_;
  std::condition_variable made_;
  std::vector<std::thread> workers_;
};

std::string counted(std::size_t count, CheckMessage one, CheckMessage many) {
  return count == 1 ? compose(one) : compose(many, {std::to_string(count)});
}

// As compilers count them: the warnings first, and only what there is.
std::string summary(std::size_t errors, std::size_t warnings) {
  std::string warning_count = counted(warnings, CheckMessage::OneWarning, CheckMessage::Warnings);
  std::string error_count = counted(errors, CheckMessage::OneError, CheckMessage::Errors);
  if (errors == 0) return warning_count;
  if (warnings == 0) return error_count;
  return compose(CheckMessage::CountAndCount, {warning_count, error_count});
}

}  // namespace

int check_program_files(const std::vector<std::string>& paths, const CheckSettings& settings) {
  bool unreadable = false;
  std::size_t errors = 0, warnings = 0;
  {
    Checks checks(paths, settings, standard_error_takes_colour());
    for (std::size_t index = 0; index < paths.size(); ++index) {
      FileResult result = checks.take(index);
      if (result.read_error != 0) {
        unreadable = true;
        warn(CheckMessage::CannotOpen, {paths[index], std::strerror(result.read_error)});
        continue;
      }
      if (!result.report.empty()) warn(CheckMessage::Report, {result.report});
      errors += result.errors;
      warnings += result.warnings;
    }
  }
  if (errors + warnings != 0) warn(CheckMessage::Generated, {summary(errors, warnings)});
  // An unreadable file outranks errors found in others: 2 for it, then 1 for errors, and 0 when
  // there are at most warnings.
  if (unreadable) return 2;
  return errors != 0 ? 1 : 0;
}
