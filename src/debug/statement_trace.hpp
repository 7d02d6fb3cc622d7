#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/program_lines.hpp"
#include "interpreter/call_stack.hpp"
#include "program/function.hpp"
#include "program/statement_numbering.hpp"

// The trace of a run: each statement with what it stored or which way it jumped,
// indented by call depth, on standard error (`live`) and/or kept in a ring of the last
// statements, to be written when the run is cut short.
//
// A statement's effect is known only once it has run, that is at the next step; until
// then it is pending. Text is held in a buffer and handed to the system in large pieces,
// and before anything else is written to either stream (see set_held_text_writer), so
// that it still interleaves truthfully with the program's output.
class StatementTrace {
 public:
  struct Settings {
    bool live = false;
    std::size_t last = 0;  // statements the ring keeps; 0: no ring
    // By function index: whether its statements are traced; empty: all are.
    std::vector<bool> functions;
  };

  StatementTrace(const std::vector<Function>& functions, const ProgramLines& lines,
                 Settings settings);
  StatementTrace(const StatementTrace&) = delete;
  StatementTrace& operator=(const StatementTrace&) = delete;

  bool traces(std::uint32_t function) const {
    return settings_.functions.empty() || settings_.functions[function];
  }

  // The statement `pc` of the function with index `function` is about to run in `top`,
  // `depth` frames deep.
  void begin(const TranslatedFunction& code, std::uint32_t function, std::uint32_t pc,
             std::size_t depth, ActivationRecord& top);
  // The pending statement has run; `top` is the frame on top now.
  void finish(ActivationRecord& top) {
    if (pending_ != nullptr) finish_pending(top);
  }
  // The pending statement ends without an effect of its own: it writes output, or the
  // run ends in it.
  void interrupt();
  // Hands the buffered text to the system.
  void flush();
  // The statements the ring holds, oldest first, after a line that says what they are.
  void write_recent();

 private:
  enum class Effect : std::uint8_t { None, Scalar, Element, Vector, Jump, Returned, Discarded };

  // One executed statement, with what is needed to write it later.
  struct Record {
    std::uint32_t function = 0;
    std::uint32_t pc = 0;
    std::uint32_t depth = 0;
    Effect effect = Effect::None;
    std::uint32_t caller = 0;  // Returned: the function and call that took the value
    std::uint32_t call = 0;
    std::int64_t value = 0;
    std::int64_t index = 0;  // Element: the position; Jump: 1 when taken
  };

  void finish_pending(ActivationRecord& top);
  void complete(const Record& record);
  void render(const Record& record, std::string& text);
  const std::string& head(std::uint32_t function, std::uint32_t pc);

  const std::vector<Function>& functions_;
  const ProgramLines& lines_;
  Settings settings_;
  StatementNumbering numbering_;
  // "FUNCTION:LINE: STATEMENT" of each statement, made when it first runs; by its number.
  std::vector<std::string> heads_;
  std::string buffer_;
  Record pending_record_;
  const TranslatedFunction* pending_ = nullptr;
  std::vector<Record> ring_;
  std::size_t ring_next_ = 0;  // the oldest, once the ring is full
};
