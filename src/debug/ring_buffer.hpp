#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// A queue in one block that grows by doubling and is then reused in a circle: adding at
// the back and taking from the front cost a store and no allocation once it has grown.
// What is taken off is left as it is: T holds nothing to free.
template <class T>
class RingBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // From the front, 0 the oldest.
  T& operator[](std::size_t i) { return slots_[(first_ + i) & mask_]; }
  const T& operator[](std::size_t i) const { return slots_[(first_ + i) & mask_]; }
  T& front() { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == slots_.size()) [[unlikely]]
      grow();
    slots_[(first_ + size_) & mask_] = value;
    ++size_;
  }
  void pop_front() { drop_front(1); }
  void drop_front(std::size_t count) {
    first_ = (first_ + count) & mask_;
    size_ -= count;
  }
  void clear() {
    slots_.clear();
    first_ = 0;
    size_ = 0;
    mask_ = 0;
  }

 private:
  [[gnu::noinline]] void grow() {
    std::vector<T> slots(slots_.empty() ? 1024 : slots_.size() * 2);
    for (std::size_t i = 0; i < size_; ++i) slots[i] = (*this)[i];
    slots_ = std::move(slots);
    first_ = 0;
    mask_ = slots_.size() - 1;
  }

  std::vector<T> slots_;  // a power of two of them
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  std::size_t mask_ = 0;
};
