#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/input.hpp"
#include "debug/debug_messages.hpp"
#include "interpreter/translated_function.hpp"
#include "program/stmt.hpp"

// Reads that find no number leave their target unchanged, or store 0, and say nothing:
// a loop waiting for input that has ended runs on unseen. These are warned of on
// standard error, with the line of the read, once for each kind of event, and counted
// for a line at the end of the run. A debug adapter takes the warnings to its client.
class InputDiagnostics {
 public:
  using Sink = std::function<void(const std::string& warning)>;

  // Without a sink, the warnings go to standard error.
  InputDiagnostics(std::string program, const Input& input, Sink sink = nullptr)
      : program_(std::move(program)), input_(input), sink_(std::move(sink)) {}

  // The read statement `read` found no number but `outcome`.
  void met(ReadOutcome outcome, const Stmt& read);
  // How many reads met each kind of event, when any did.
  void report_counts() const;

 private:
  void say(DebugMessage message, std::initializer_list<std::string_view> args) const;

  std::string program_;
  const Input& input_;
  Sink sink_;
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
