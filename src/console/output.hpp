#pragma once

#include <cstdint>
#include <string_view>

// Standard output without a buffer of its own: every value and message is handed to the
// system as soon as it is written, so nothing is lost when the process ends abruptly and
// values and messages keep their order.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) {}

  void write_value(std::int64_t value);
  void write_text(std::string_view text);

 private:
  int fd_;
};

Output& standard_output();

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
