#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "interpreter/translated_function.hpp"

// Which scalar slots are declared on every path from a function's entry to each of its
// instructions: a forward dataflow over the untranslated code (no fused forms yet).
// Nothing undeclares a slot and only a scalar declaration declares one, so a slot is
// declared at an instruction if every way there passes a declaration of it, or the
// frame starts with it declared. The checker asks the same of some path, to tell a use
// that fails on one path from one that fails on all.
class DeclarationFlow {
 public:
  enum class Paths : std::uint8_t { Every, Some };

  // `initially` holds the marks a new frame starts with, a byte a slot; the code runs
  // from `entry`. The work is bounded: a function too large for it gets no answer.
  static std::optional<DeclarationFlow> analyse(const std::vector<Instruction>& code,
                                                std::uint32_t entry, const unsigned char* initially,
                                                std::uint32_t slot_count,
                                                Paths paths = Paths::Every);

  // Calls visit(index, declared) for each instruction from the entry on, in order,
  // where declared(slot) tells whether `slot` is declared on every (or some) path there.
  // Instructions no path reaches see every slot declared on every path, none on some.
  template <class Visit>
  void for_each(const std::vector<Instruction>& code, Visit visit) const {
    std::vector<std::uint64_t> declared;
    auto is_declared = [&](std::uint32_t slot) {
      return ((declared[slot / 64] >> (slot % 64)) & 1) != 0;
    };
    for (std::size_t block = 0; block < block_starts_.size(); ++block) {
      declared.assign(in_.begin() + block * words_, in_.begin() + (block + 1) * words_);
      const auto end = block + 1 < block_starts_.size() ? block_starts_[block + 1]
                                                        : static_cast<std::uint32_t>(code.size());
      for (std::uint32_t i = block_starts_[block]; i < end; ++i) {
        visit(i, is_declared);
        if (code[i].op == Opcode::DeclareScalar) declared[code[i].a / 64] |= bit(code[i].a);
      }
    }
  }

 private:
  static std::uint64_t bit(std::uint32_t slot) { return std::uint64_t{1} << (slot % 64); }

  std::size_t words_ = 0;                    // a set's length in 64-bit words
  std::vector<std::uint32_t> block_starts_;  // ascending, the first at the entry
  std::vector<std::uint64_t> in_;            // the set on entry to each block
};
