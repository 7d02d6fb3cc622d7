#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// What ends a run whose output has reached the cap of the text it is kept in.
struct OutputCapReached {};

// Standard output without a buffer of its own: every value and message is handed to the
// system as soon as it is written, so nothing is lost when the process ends abruptly and
// values and messages keep their order. A run inside another program keeps its output
// in a text instead, up to a cap.
class Output {
 public:
  constexpr explicit Output(int fd) : fd_(fd) {}
  Output(std::string& text, std::uint64_t cap) : fd_(-1), text_(&text), cap_(cap) {}

  void write_value(std::int64_t value);
  // Past the cap, what fits is kept and OutputCapReached is thrown.
  void write_text(std::string_view text);

 private:
  void deliver(std::string_view text);
  // Out of line, so that the write to the descriptor stays as short as it was.
  [[gnu::noinline]] void keep(std::string_view text);

  int fd_;
  std::string* text_ = nullptr;
  std::uint64_t cap_ = std::numeric_limits<std::uint64_t>::max();
};

// This thread's standard output: the process's, unless a run inside another program
// has put its own in place (see RunConsole).
Output& standard_output();
// Puts `output` in place of this thread's standard output; gives the one before.
Output* replace_standard_output(Output* output);
// The same for what is written to standard error; null: the process's standard error.
Output* replace_standard_error(Output* errors);

void write_to_standard_error(std::string_view text);

// Whether standard output and standard error are one terminal, where a text written to
// both would be read twice.
bool standard_streams_share_a_terminal();

// A writer that holds text back for standard error (a buffered trace) registers how to
// hand it over; it is called before anything else is written to either stream, so that
// under 2>&1 the two show what was written in the order it was.
using HeldTextWriter = void (*)();
void set_held_text_writer(HeldTextWriter writer);
// Standard error for that writer itself.
void write_held_text(std::string_view text);
