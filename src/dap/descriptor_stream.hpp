#pragma once

#include <streambuf>
#include <vector>

// A stream buffer over a file descriptor, both ways. The adapter speaks the protocol on
// copies of its standard input and output, because the program it runs takes those over.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {
    setp(output_.data(), output_.data() + output_.size());
  }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  ~DescriptorBuffer() override { sync(); }

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool write_pending();

  int fd_;
  // On the heap: the buffers of the adapter's main would not fit a small stack (ulimit -s).
  std::vector<char> input_ = std::vector<char>(65536);
  std::vector<char> output_ = std::vector<char>(65536);
};
