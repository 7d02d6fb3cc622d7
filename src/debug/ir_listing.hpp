#pragma once

#include <string>

// tacit-debug --listing=ir: the LLVM IR that the compiling tier makes of each function of
// the program file, as lowered and after the passes, on standard output; the program does
// not run. Where the tier would not compile the program, the IR as lowered and why. Gives
// the exit status, 0; reports a tier that cannot be had, and ends the process.
int list_program_ir(const std::string& path);
