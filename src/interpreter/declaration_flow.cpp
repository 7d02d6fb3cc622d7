#include "interpreter/declaration_flow.hpp"

#include <algorithm>
#include <functional>
#include <queue>

namespace {

// Past this many words of sets (32 MiB), or steps of work, the answer is not worth its
// cost.
constexpr std::size_t memory_budget = std::size_t{1} << 22;
constexpr std::size_t work_budget = std::size_t{1} << 26;

bool falls_through(Opcode op) {
  return op != Opcode::Goto && op != Opcode::Ret && op != Opcode::RetValue && op != Opcode::End;
}

bool jumps(Opcode op) { return op == Opcode::Goto || op == Opcode::CondGoto; }

bool ends_block(Opcode op) { return jumps(op) || !falls_through(op); }

}  // namespace

std::optional<DeclarationFlow> DeclarationFlow::analyse(const std::vector<Instruction>& code,
                                                        std::uint32_t entry,
                                                        const unsigned char* initially,
                                                        std::uint32_t slot_count, Paths paths) {
  DeclarationFlow flow;
  flow.words_ = (slot_count + 63) / 64;
  const auto size = static_cast<std::uint32_t>(code.size());

  // Blocks start at the entry, at every jump's destination and after every jump or return.
  std::vector<bool> starts(size, false);
  starts[entry] = true;
  for (std::uint32_t i = entry; i < size; ++i) {
    if (jumps(code[i].op) && code[i].target != missing_target) starts[code[i].target] = true;
    if (ends_block(code[i].op) && i + 1 < size) starts[i + 1] = true;
  }
  std::vector<std::uint32_t> block_of(size, 0);
  for (std::uint32_t i = entry; i < size; ++i) {
    if (starts[i]) flow.block_starts_.push_back(i);
    block_of[i] = static_cast<std::uint32_t>(flow.block_starts_.size() - 1);
  }
  const std::size_t blocks = flow.block_starts_.size();
  if (blocks * flow.words_ > memory_budget) return std::nullopt;

  // For every path, optimistic: each set starts full, and only what a path proves
  // undeclared clears it. For some path, each starts empty and grows with what reaches it.
  const bool every = paths == Paths::Every;
  flow.in_.assign(blocks * flow.words_, every ? ~std::uint64_t{0} : 0);
  std::fill(flow.in_.begin(), flow.in_.begin() + flow.words_, 0);
  for (std::uint32_t slot = 0; slot < slot_count; ++slot) {
    if (initially[slot] != 0) flow.in_[slot / 64] |= bit(slot);
  }
  // Lowest block first: in code whose jumps go forward, every block is then worked once,
  // after all the blocks that lead to it.
  std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> pending;
  pending.push(0);
  std::vector<bool> queued(blocks, false);
  queued[0] = true;
  // A block is worked at least once when first reached: an unchanged empty set on some
  // path does not mean that its own declarations have flowed on.
  std::vector<bool> reached(blocks, false);
  reached[0] = true;
  std::vector<std::uint64_t> out(flow.words_);
  std::size_t work = 0;
  while (!pending.empty()) {
    const std::uint32_t block = pending.top();
    pending.pop();
    queued[block] = false;
    std::copy_n(flow.in_.begin() + block * flow.words_, flow.words_, out.begin());
    const std::uint32_t first = flow.block_starts_[block];
    const std::uint32_t last = block + 1 < blocks ? flow.block_starts_[block + 1] - 1 : size - 1;
    for (std::uint32_t i = first; i <= last; ++i) {
      if (code[i].op == Opcode::DeclareScalar) out[code[i].a / 64] |= bit(code[i].a);
    }
    auto flow_into = [&](std::uint32_t successor) {
      std::uint64_t* in = flow.in_.data() + block_of[successor] * flow.words_;
      bool changed = false;
      for (std::size_t w = 0; w < flow.words_; ++w) {
        std::uint64_t met = every ? in[w] & out[w] : in[w] | out[w];
        changed = changed || met != in[w];
        in[w] = met;
      }
      const std::uint32_t next = block_of[successor];
      if ((changed || !reached[next]) && !queued[next]) {
        reached[next] = true;
        queued[next] = true;
        pending.push(next);
      }
    };
    const Instruction& end = code[last];
    if (falls_through(end.op) && last + 1 < size) flow_into(last + 1);
    if (jumps(end.op) && end.target != missing_target) flow_into(end.target);
    work += (last - first + 1) + 3 * flow.words_;
    if (work > work_budget) return std::nullopt;
  }
  return flow;
}
