#pragma once

// LLVM's machine code is about 50 MB of pages, and a compile touches most of them: a
// program that recurses a million levels deep, or holds large vectors, should not keep
// paying for them between compiles. They are read from the library's file again, at the
// cost of a page fault each, when the next compile needs them.
void give_back_compiler_memory();
