#include "console/input.hpp"

#include <cerrno>
#include <limits>
#include <unistd.h>

namespace {

bool is_whitespace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int Input::peek() {
  if (next_ == filled_) {
    ssize_t got;
    do {
      got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    // A read error (a closed descriptor among them) is the end of input.
    if (got <= 0) return -1;
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
  }
  return static_cast<unsigned char>(buffer_[next_]);
}

void Input::extract(std::int64_t& target) {
  if (failed_ || at_end_) {
    failed_ = true;
    return;
  }
  int c = peek();
  while (c != -1 && is_whitespace(c)) {
    advance();
    c = peek();
  }
  if (c == -1) {
    failed_ = at_end_ = true;
    return;
  }
  bool negative = false;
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
  } else if (overflow) {
    target = negative ? std::numeric_limits<std::int64_t>::min()
                      : std::numeric_limits<std::int64_t>::max();
    failed_ = true;
  } else {
    // Two's-complement negation of the magnitude, which may be 2^63.
    target = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  }
}

Input& standard_input() {
  static Input input(STDIN_FILENO);
  return input;
}
