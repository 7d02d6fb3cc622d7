#pragma once

// A stencil as the generator found it in the object file: its code and the holes in it.
#include <cstdint>

#include "baseline/holes.hpp"

struct StencilHole {
  std::uint32_t offset;  // of the field in the code
  HoleKind kind;
  HoleField field;
  std::int64_t addend;  // what the code adds to the symbol's address
};

struct Stencil {
  const unsigned char* code;
  std::uint32_t size;
  const StencilHole* holes;
  std::uint32_t hole_count;
  // The size without its last jump, where that is a jump to the next instruction's code:
  // a stencil copied right before it falls through.
  std::uint32_t falls_through;
};
