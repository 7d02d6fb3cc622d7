/*
 * Moves bytes between a descriptor and two fixed arrays: an input array refilled when the stream
 * has used it up, and an output array that write_pending empties when it is full or the stream is
 * flushed.
 */
#include "dap/descriptor_stream.hpp"

#include <cerrno>
#include <unistd.h>

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  for (;;) {
    ssize_t got = ::read(fd_, input_.data(), input_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return traits_type::eof();
    setg(input_.data(), input_.data(), input_.data() + got);
    return traits_type::to_int_type(input_[0]);
  }
}

bool DescriptorBuffer::write_pending() {
  const char* next = pbase();
  while (next < pptr()) {
    ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part of the bytes, so the next one starts after those.
    next += written;
  }
  setp(output_.data(), output_.data() + output_.size());
  return true;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (!write_pending()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorBuffer::sync() { return write_pending() ? 0 : -1; }
