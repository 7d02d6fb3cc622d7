#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/input.hpp"
#include "interpreter/translated_function.hpp"
#include "program/stmt.hpp"

// Reads that find no number leave their target unchanged, or store 0, and say nothing:
// a loop waiting for input that has ended runs on unseen. These are warned of on
// standard error, with the line of the read, once for each kind of event, and counted
// for a line at the end of the run.
class InputDiagnostics {
 public:
  InputDiagnostics(std::string program, const Input& input)
      : program_(std::move(program)), input_(input) {}

  // The read statement `read` found no number but `outcome`.
  void met(ReadOutcome outcome, const Stmt& read);
  // How many reads met each kind of event, when any did.
  void report_counts() const;

 private:
  std::string program_;
  const Input& input_;
  std::array<std::uint64_t, 5> counts_{};  // by ReadOutcome
};

// Watches nothing of a run but its reads, so that it runs as fast as tacit runs it.
struct InputWatch {
  static constexpr bool active = true;
  InputDiagnostics& diagnostics;

  void step(const TranslatedFunction&, std::uint32_t, std::size_t) {}
  void entered(const TranslatedFunction&, std::size_t) {}
  void left(std::size_t) {}
  void read(ReadOutcome outcome, const TranslatedFunction& function, std::ptrdiff_t pc) {
    if (outcome != ReadOutcome::Number) [[unlikely]] {
      diagnostics.met(outcome, function.source->statements[pc]);
    }
  }
};
