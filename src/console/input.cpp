#include "console/input.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <unistd.h>
#include <utility>

namespace {

bool is_whitespace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

InterruptedReadHook interrupted_read_hook = nullptr;

// The pointer is constant-initialised, so that reaching this thread's input costs a load
// and no check.
char process_input_buffer[65536];
Input process_input(STDIN_FILENO, process_input_buffer);
constinit thread_local Input* current_input = &process_input;

// A signal came while the read waited: the hook may end the run there, else it reads on.
bool read_again_after_signal() {
  if (errno != EINTR) return false;
  if (interrupted_read_hook != nullptr) interrupted_read_hook();
  return true;
}

}  // namespace

void set_interrupted_read_hook(InterruptedReadHook hook) { interrupted_read_hook = hook; }

ssize_t Input::fill_from_descriptor() {
  if (fd_ < 0) return 0;
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && read_again_after_signal());
  return got;
}

ssize_t Input::fill() {
  if (!keeping_) return fill_from_descriptor();
  if (kept_read_ < kept_.size()) {
    const std::size_t count = std::min(buffer_.size(), kept_.size() - kept_read_);
    std::copy_n(kept_.data() + kept_read_, count, buffer_.data());
    kept_read_ += count;
    return static_cast<ssize_t>(count);
  }
  if (kept_end_) return 0;
  const ssize_t got = fill_from_descriptor();
  if (got <= 0) {
    kept_end_ = true;
    return got;
  }
  kept_.append(buffer_.data(), static_cast<std::size_t>(got));
  kept_read_ = kept_.size();
  return got;
}

void Input::read_again() {
  rejected_.clear();
  failed_ = false;
  at_end_ = false;
  next_ = 0;
  filled_ = 0;
  kept_read_ = 0;
}

int Input::peek() {
  if (next_ == filled_) {
    const ssize_t got = fill();
    // A read error (a closed descriptor among them) is the end of input.
    if (got <= 0) return -1;
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
  }
  return static_cast<unsigned char>(data_[next_]);
}

ReadOutcome Input::extract(std::int64_t& target) {
  if (failed_) return ReadOutcome::AfterFailure;
  if (at_end_) return ReadOutcome::EndOfInput;
  int c = peek();
  while (c != -1 && is_whitespace(c)) {
    advance();
    c = peek();
  }
  if (c == -1) {
    at_end_ = true;
    return ReadOutcome::EndOfInput;
  }
  bool negative = false;
  const int sign = c;
  if (c == '+' || c == '-') {
    negative = c == '-';
    advance();
    c = peek();
  }
  // Accumulated unsigned; the magnitude limit of a negative value is one more.
  constexpr std::uint64_t max_positive = std::numeric_limits<std::int64_t>::max();
  const std::uint64_t limit = negative ? max_positive + 1 : max_positive;
  std::uint64_t magnitude = 0;
  bool any_digit = false;
  bool overflow = false;
  while (c != -1 && is_digit(c)) {
    any_digit = true;
    auto digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) {
      overflow = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
    advance();
    c = peek();
  }
  if (c == -1) at_end_ = true;
  if (!any_digit) {
    target = 0;
    failed_ = true;
    remember_rejected(sign);
    return ReadOutcome::NotANumber;
  }
  if (overflow) {
    target = negative ? std::numeric_limits<std::int64_t>::min()
                      : std::numeric_limits<std::int64_t>::max();
    failed_ = true;
    return ReadOutcome::OutOfRange;
  }
  // Two's-complement negation of the magnitude, which may be 2^63.
  target = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  return ReadOutcome::Number;
}

void Input::remember_rejected(int sign) {
  // Enough of it to recognise; nothing more is read for it.
  constexpr std::size_t shown = 24;
  rejected_.clear();
  if (sign == '+' || sign == '-') rejected_ += static_cast<char>(sign);
  for (std::size_t at = next_; at < filled_ && rejected_.size() < shown; ++at) {
    if (is_whitespace(static_cast<unsigned char>(data_[at]))) break;
    rejected_ += data_[at];
  }
}

Input& standard_input() { return *current_input; }

Input* replace_standard_input(Input* input) { return std::exchange(current_input, input); }
