#pragma once

#include <cstddef>
#include <cstdint>

#include "console/input.hpp"
#include "interpreter/interpreter.hpp"
#include "interpreter/translated_function.hpp"

// Counts the statements a run executes, as tacit-debug --stats does, and watches nothing
// else: the page shows the count beside the run's time.
class StatementCount {
 public:
  static constexpr bool active = true;

  void step(const TranslatedFunction& function, std::uint32_t pc, std::size_t /*depth*/) {
    // The end past the last statement is the engine's, not the program's. Added without
    // a branch, which V8 makes a few percent faster.
    executed_ += function.code[pc].op != Opcode::End;
  }
  void entered(const TranslatedFunction& /*callee*/, std::size_t /*depth*/) {}
  void left(std::size_t /*depth*/) {}
  void read(ReadOutcome /*outcome*/, const TranslatedFunction& /*function*/,
            std::ptrdiff_t /*pc*/) {}

  std::uint64_t executed() const { return executed_; }

 private:
  std::uint64_t executed_ = 0;
};
