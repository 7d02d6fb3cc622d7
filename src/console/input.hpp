#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Standard input, read through a buffer of its own, extracting integers exactly as the
// standard formatted extraction of a signed 64-bit integer does: the same characters
// consumed, the same value stored, the same sticky failure.
class Input {
 public:
  explicit Input(int fd) : fd_(fd) {}

  // Leaves `target` unchanged when input has ended or has failed before; stores 0 for a
  // token that is no number and the nearest limit for one out of range, and fails from
  // then on.
  void extract(std::int64_t& target);

 private:
  // The next character, or -1 at the end of input.
  int peek();
  void advance() { ++next_; }

  int fd_;
  bool failed_ = false;
  bool at_end_ = false;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::array<char, 65536> buffer_{};
};

Input& standard_input();
