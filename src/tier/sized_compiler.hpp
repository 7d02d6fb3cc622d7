#pragma once

// Makes a module's machine code at the level its size affords. The code generator's
// optimizations (strength reduction over scalar evolution, instruction selection over
// whole blocks, the greedy register allocator) grow faster than the code: a function of
// 20,000 statements, one loop, took close to a minute. Past the light pipeline's limit a
// module is marked plain, and gets the code generator's own plain level, whose time grows
// with the code.
#include <memory>

#include <llvm/ExecutionEngine/Orc/IRCompileLayer.h>
#include <llvm/ExecutionEngine/Orc/JITTargetMachineBuilder.h>
#include <llvm/IR/Module.h>

void mark_plain(llvm::Module& module);

// The JIT's compiler: `machine` at its level for a module not marked plain, at
// llvm::CodeGenOptLevel::None for one that is.
llvm::Expected<std::unique_ptr<llvm::orc::IRCompileLayer::IRCompiler>> sized_compiler(
    llvm::orc::JITTargetMachineBuilder machine);
