#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

// Numbers by name, for translation: open addressing over small slots, with the names
// themselves in order of arrival. A function may hold a hundred thousand labels: a node
// per name would cost an allocation each, and a large slot a cache miss more.
class NameTable {
 public:
  static constexpr std::uint32_t none = UINT32_MAX;

  // The number of `name`; none if it has none.
  std::uint32_t find(std::string_view name) const {
    if (slots_.empty()) return none;
    const std::uint64_t hash = hash_of(name);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      Slot slot = slots_[at];
      if (slot.entry == 0) return none;
      if (slot.hash == tag(hash) && same(entries_[slot.entry - 1].first, name)) {
        return entries_[slot.entry - 1].second;
      }
    }
  }

  // The number of `name`, which becomes `number` if it had none; and whether it was
  // added. `name` must outlive the table.
  std::pair<std::uint32_t, bool> try_emplace(std::string_view name, std::uint32_t number) {
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = hash_of(name);
    for (std::size_t at = hash & mask();; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (slot.entry == 0) {
        entries_.emplace_back(name, number);
        slot = {tag(hash), static_cast<std::uint32_t>(entries_.size())};
        return {number, true};
      }
      if (slot.hash == tag(hash) && same(entries_[slot.entry - 1].first, name)) {
        return {entries_[slot.entry - 1].second, false};
      }
    }
  }

  std::size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    std::uint32_t hash = 0;   // the hash's high half
    std::uint32_t entry = 0;  // 1 + the index in entries_; 0 where free
  };

  static std::uint32_t tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

  // Names are mostly a few bytes: compared and hashed without a library call.
  static bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 16) return std::memcmp(a.data(), b.data(), a.size()) == 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  static std::uint64_t hash_of(std::string_view name) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15;
    std::uint64_t hash = name.size() * multiplier;
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, name.data() + at, 8);
      hash = (hash ^ word) * multiplier;
      hash ^= hash >> 29;
    }
    std::uint64_t rest = 0;
    for (std::size_t shift = 0; at < name.size(); ++at, shift += 8) {
      rest |= std::uint64_t{static_cast<unsigned char>(name[at])} << shift;
    }
    hash = (hash ^ rest) * multiplier;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCD;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53;
    return hash ^ (hash >> 33);
  }

  std::size_t mask() const { return slots_.size() - 1; }

  void grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const std::uint64_t hash = hash_of(entries_[i].first);
      std::size_t at = hash & mask();
      while (slots_[at].entry != 0) at = (at + 1) & mask();
      slots_[at] = {tag(hash), static_cast<std::uint32_t>(i + 1)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::pair<std::string_view, std::uint32_t>> entries_;
};
