#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

// What a read found. Only a number is what a program expects; the rest leave input in a
// state that a debugger warns of.
enum class ReadOutcome : std::uint8_t {
  Number,
  EndOfInput,    // the target is left unchanged
  NotANumber,    // 0 is stored, and input has failed
  OutOfRange,    // the nearest limit is stored, and input has failed
  AfterFailure,  // input failed at an earlier read: the target is left unchanged
};

// Standard input, read through a buffer of its own, extracting integers exactly as the
// standard formatted extraction of a signed 64-bit integer does: the same characters
// consumed, the same value stored, the same sticky failure.
class Input {
 public:
  // Reads the descriptor through `buffer`.
  Input(int fd, std::span<char> buffer) : fd_(fd), buffer_(buffer), data_(buffer.data()) {}
  // Reads `bytes`, which must outlive it, and nothing else.
  explicit Input(std::string_view bytes) : fd_(-1), data_(bytes.data()), filled_(bytes.size()) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Leaves `target` unchanged when input has ended or has failed before; stores 0 for a
  // token that is no number and the nearest limit for one out of range, and fails from
  // then on.
  ReadOutcome extract(std::int64_t& target);
  // After a read that found no number: the characters it met, as far as they are read.
  const std::string& rejected() const { return rejected_; }

  // Keeps what is read from the descriptor from here on, so that reading can start over.
  void keep_for_reading_again() { keeping_ = true; }
  // Starts over from where keeping began, as if nothing had been read since: what was
  // kept is read first, then the descriptor where it was; an end met stays the end.
  void read_again();

 private:
  // The next character, or -1 at the end of input.
  int peek();
  // Fills the buffer; what the system gave, 0 at the end of input.
  ssize_t fill();
  ssize_t fill_from_descriptor();
  void advance() { ++next_; }
  void remember_rejected(int sign);

  int fd_;
  std::span<char> buffer_;  // what fills write
  const char* data_;        // what reading reads: the buffer, or the bytes given
  std::string rejected_;
  bool failed_ = false;
  bool at_end_ = false;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool keeping_ = false;
  std::string kept_;
  std::size_t kept_read_ = 0;  // of kept_, since reading started over
  bool kept_end_ = false;      // the descriptor has ended
};

// This thread's standard input: the process's, unless a run inside another program has
// put its own in place (see RunConsole).
Input& standard_input();
// Puts `input` in place of this thread's standard input; gives the one before.
Input* replace_standard_input(Input* input);

// Called when a signal handled without SA_RESTART interrupts a wait for input: a tool that
// takes Ctrl-C may end the run there, since the read may never be done. tacit sets none.
using InterruptedReadHook = void (*)();
void set_interrupted_read_hook(InterruptedReadHook hook);
