#include "baseline/copied_function.hpp"

#include <array>
#include <cstring>
#include <map>

#include "baseline/stencil.hpp"
#include "baseline_stencils.hpp"
#include "console/output.hpp"

namespace {

static_assert(sizeof(VectorSlot) == 16, "the holes a16 and b16 are offsets among vector slots");

// The stencil of each opcode, made from the one list: an opcode without a stencil in
// stencils.cpp fails to build here ('Name' is not a member of 'stencils'), and so does a
// stencil without its opcode (stencils.cpp: 'Name' is not a member of 'Opcode').
constexpr std::array<const Stencil*, opcode_count> stencil_of_opcode = {
#define TACIT_BASELINE_STENCIL_ADDRESS(name, a, b, c, t, unchecked, with_jump) &stencils::name,
    TACIT_OPCODES(TACIT_BASELINE_STENCIL_ADDRESS)
#undef TACIT_BASELINE_STENCIL_ADDRESS
};

// What the stencil of WriteScalar and WriteElement calls: the console's own path, with
// its flush after every value.
void write_value(std::int64_t value) { standard_output().write_value(value); }

// A jump whose label is missing hands its instruction back, before it does anything: the
// dispatch loop reports the label, or goes on where the jump is not taken.
bool jumps_nowhere(const Instruction& in) {
  return info(in.op).fields[3] == Field::Label && in.jump_target() == missing_target;
}

// The function a call or the params before it call, or missing_target.
std::uint32_t callee_of(const std::vector<Instruction>& code, const Instruction& in) {
  if (in.op == Opcode::Call) return in.callee();
  if (in.op == Opcode::ParamsCall || in.op == Opcode::ParamsCallUnchecked)
    return code[in.call_at()].callee();
  return missing_target;
}

bool calls(const Instruction& in) {
  return in.op == Opcode::Call || in.op == Opcode::ParamsCall ||
         in.op == Opcode::ParamsCallUnchecked;
}

// A call of no function hands back too: the dispatch loop reports it.
const Stencil& stencil_for(const std::vector<Instruction>& code, const Instruction& in) {
  return jumps_nowhere(in) || (calls(in) && callee_of(code, in) == missing_target)
             ? stencils::hand_back
             : *stencil_of_opcode[static_cast<std::size_t>(in.op)];
}

// Whether the stencil may go on to another instruction's code, rather than hand its own
// instruction back.
bool continues(const Stencil& stencil) {
  for (std::uint32_t k = 0; k < stencil.hole_count; ++k) {
    const HoleKind kind = stencil.holes[k].kind;
    if (kind == HoleKind::next || kind == HoleKind::skip || kind == HoleKind::jump) return true;
  }
  return false;
}

bool jumps_back(const Instruction& in, std::uint32_t at) {
  return !jumps_nowhere(in) && info(in.op).fields[3] == Field::Label && in.jump_target() <= at;
}

// Writes `value` into the hole's field at `at`; false where it does not fit.
bool fill(unsigned char* at, const StencilHole& hole, std::uint64_t value) {
  std::uint64_t written = value + static_cast<std::uint64_t>(hole.addend);
  std::size_t bytes = 4;
  switch (hole.field) {
    case HoleField::Absolute64: bytes = 8; break;
    case HoleField::Absolute32:
      if (written > UINT32_MAX) return false;
      break;
    case HoleField::SignedAbsolute32:
      if (static_cast<std::int64_t>(written) != static_cast<std::int32_t>(written)) return false;
      break;
    case HoleField::Relative32:
      written -= reinterpret_cast<std::uintptr_t>(at);
      if (static_cast<std::int64_t>(written) != static_cast<std::int32_t>(written)) return false;
      break;
  }
  std::memcpy(at, &written, bytes);
  return true;
}

struct Placed {
  const Stencil* stencil;
  std::size_t at;      // its offset in the mapping
  std::size_t length;  // what of it is copied
  std::uint32_t pc;    // the instruction it runs, or a jump back's target
};

}  // namespace

bool keeps_a_loop(const TranslatedFunction& function) {
  const std::vector<Instruction>& code = function.code;
  // handed_back[k]: how many of the first k instructions hand back, so that each loop is
  // judged at once, whatever the size of the function.
  std::vector<std::uint32_t> handed_back(code.size() + 1, 0);
  for (std::size_t k = 0; k < code.size(); ++k) {
    handed_back[k + 1] = handed_back[k] + (continues(stencil_for(code, code[k])) ? 0 : 1);
  }
  for (std::uint32_t i = 0; i < code.size(); ++i) {
    if (jumps_back(code[i], i) && handed_back[i + 1] == handed_back[code[i].jump_target()]) {
      return true;
    }
  }
  return false;
}

CopiedCode copy_function(const TranslatedFunction& function, const std::atomic<NativeCode>* ready,
                         const CallTargets& targets, CodeArena& arena) {
  const std::vector<Instruction>& code = function.code;
  const std::size_t count = code.size();
  std::vector<Placed> placed;
  placed.reserve(count + 1);
  std::size_t size = stencils::entry.size;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Stencil& stencil = stencil_for(code, code[i]);
    const std::size_t length = i + 1 < count ? stencil.falls_through : stencil.size;
    placed.push_back({&stencil, size, length, i});
    size += length;
  }
  // One stub for each target of a jump back, after the code.
  std::map<std::uint32_t, std::size_t> jump_back_to;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Instruction& in = code[i];
    if (!jumps_back(in, i)) continue;
    if (jump_back_to.emplace(in.jump_target(), size).second) {
      placed.push_back({&stencils::jump_back, size, stencils::jump_back.size, in.jump_target()});
      size += stencils::jump_back.size;
    }
  }
  const std::size_t table_at = (size + 7) / 8 * 8;
  const std::size_t bytes = table_at + count * sizeof(void*);
  unsigned char* const mapping = arena.take(bytes);
  if (mapping == nullptr) return {};
  auto address = [&](std::size_t offset) {
    return reinterpret_cast<std::uintptr_t>(mapping + offset);
  };
  auto code_of = [&](std::size_t instruction) { return address(placed[instruction].at); };

  bool fits = true;
  auto patch = [&](const Stencil& stencil, std::size_t at, std::size_t length, auto value_of) {
    std::memcpy(mapping + at, stencil.code, length);
    for (std::uint32_t k = 0; k < stencil.hole_count; ++k) {
      const StencilHole& hole = stencil.holes[k];
      // The jump to the next instruction that falling through drops.
      if (hole.offset >= length) continue;
      fits = fill(mapping + at + hole.offset, hole, value_of(hole.kind)) && fits;
    }
  };
  patch(stencils::entry, 0, stencils::entry.size, [&](HoleKind kind) -> std::uint64_t {
    return kind == HoleKind::entries ? address(table_at) : 0;
  });
  for (const Placed& p : placed) {
    const bool stub = p.stencil == &stencils::jump_back;
    const Instruction& in = code[p.pc];
    const std::uint32_t callee = stub ? missing_target : callee_of(code, in);
    patch(*p.stencil, p.at, p.length, [&](HoleKind kind) -> std::uint64_t {
      switch (kind) {
        case HoleKind::a: return in.a;
        case HoleKind::b: return in.b;
        case HoleKind::c: return in.c;
        case HoleKind::a8: return std::uint64_t{in.a} * sizeof(std::int64_t);
        case HoleKind::b8: return std::uint64_t{in.b} * sizeof(std::int64_t);
        case HoleKind::c8: return std::uint64_t{in.c} * sizeof(std::int64_t);
        case HoleKind::a16: return std::uint64_t{in.a} * sizeof(VectorSlot);
        case HoleKind::b16: return std::uint64_t{in.b} * sizeof(VectorSlot);
        case HoleKind::t: return in.target;
        case HoleKind::pc: return p.pc;
        case HoleKind::next: return stub ? code_of(p.pc) : code_of(p.pc + 1);
        case HoleKind::skip: return code_of(p.pc + 2);
        case HoleKind::jump: {
          auto back = jump_back_to.find(in.jump_target());
          return in.jump_target() <= p.pc ? address(back->second) : code_of(in.jump_target());
        }
        case HoleKind::entries: return address(table_at);
        case HoleKind::ready: return reinterpret_cast<std::uintptr_t>(ready);
        case HoleKind::write: return reinterpret_cast<std::uintptr_t>(&write_value);
        case HoleKind::frames: return reinterpret_cast<std::uintptr_t>(&targets.frames);
        case HoleKind::callee: return reinterpret_cast<std::uintptr_t>(&targets.translated(callee));
        case HoleKind::self: return reinterpret_cast<std::uintptr_t>(&in);
      }
      return 0;
    });
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uintptr_t entry = code_of(i);
    std::memcpy(mapping + table_at + i * sizeof entry, &entry, sizeof entry);
  }
  // A frame too large for 32-bit offsets stays interpreted.
  if (!fits || !arena.seal(mapping, bytes)) return {};
  return {reinterpret_cast<BaselineCode>(mapping),
          reinterpret_cast<void* const*>(mapping + table_at)};
}
