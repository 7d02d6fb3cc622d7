#pragma once

// The holes a stencil leaves for the copier to fill, one list for the stencils' source, the
// generator that finds them in the object file and the copier that patches them. A stencil
// uses each as an external symbol `tacit_hole_NAME`, in one of three forms:
//   Operand  a number the code adds or compares: a 32-bit field (slot offsets become the
//            displacement of the load or store itself);
//   Address  an address anywhere: a 64-bit field;
//   Code     the code of an instruction of the same function, jumped to: a 32-bit field
//            relative to the end of the jump, since the whole function is one mapping.
// clang-format off
#define TACIT_BASELINE_HOLES(X) \
  X(a, Operand)        /* the instruction's field A, a slot: its declared mark's offset */ \
  X(b, Operand)        /* B */ \
  X(c, Operand)        /* C */ \
  X(a8, Operand)       /* A's offset among the scalar values (8 bytes each) */ \
  X(b8, Operand)       /* B's */ \
  X(c8, Operand)       /* C's */ \
  X(a16, Operand)      /* A's offset among the vector slots (16 bytes each) */ \
  X(b16, Operand)      /* B's */ \
  X(t, Operand)        /* T: a shift, where the opcode holds one */ \
  X(pc, Operand)       /* the index of the instruction: where the interpreter takes over */ \
  X(next, Code)        /* the instruction after it */ \
  X(skip, Code)        /* the instruction after the next, past a fused CondGoto */ \
  X(jump, Code)        /* where a taken jump goes: its target, or the count of a jump back */ \
  X(entries, Address)  /* the table of each instruction's code, by index */ \
  X(ready, Address)    /* the function's loop entry in the compiling tier, null until made */ \
  X(write, Address)    /* the runtime function that writes a value */ \
  X(frames, Address)   /* the run's call stack */ \
  X(callee, Address)   /* the function a call calls, translated */ \
  X(self, Address)     /* the instruction itself, where its params are read when it runs */
// clang-format on

enum class HoleKind : unsigned char {
#define TACIT_BASELINE_HOLE_ENUMERATOR(name, form) name,
  TACIT_BASELINE_HOLES(TACIT_BASELINE_HOLE_ENUMERATOR)
#undef TACIT_BASELINE_HOLE_ENUMERATOR
};

// How the copier writes a hole's value, as the relocation at it says.
enum class HoleField : unsigned char {
  Absolute64,
  Absolute32,        // zero-extended
  SignedAbsolute32,  // sign-extended
  Relative32,        // the value less the field's own address
};
