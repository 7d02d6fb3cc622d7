#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "console/messages.hpp"

// A stack of plain values in one block of memory that grows by doubling. Large blocks
// grow by remapping rather than copying, so the peak is not twice the need, and pages
// beyond the part in use are never touched.
template <class T>
class GrowableArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GrowableArray() = default;
  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;
  ~GrowableArray() { std::free(data_); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }

  // Adds `count` elements with unspecified values and gives the first of them.
  T* extend(std::size_t count) {
    if (capacity_ - size_ < count) grow(count);
    T* first = data_ + size_;
    size_ += count;
    return first;
  }
  void shrink(std::size_t new_size) { size_ = new_size; }
  // For compiled code, which reads and shrinks the size in place.
  std::size_t* size_address() { return &size_; }

 private:
  void grow(std::size_t count) {
    std::size_t wanted = capacity_ < 64 ? 64 : capacity_ * 2;
    if (wanted < size_ + count) wanted = size_ + count;
    void* grown = std::realloc(data_, wanted * sizeof(T));
    if (grown == nullptr) fail(Message::OutOfMemory);
    data_ = static_cast<T*>(grown);
    capacity_ = wanted;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
