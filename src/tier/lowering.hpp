#pragma once

// Lowers one translated function to LLVM IR: one block per instruction, one lowering per
// opcode, the scalars of the frame as stack slots that the pass pipeline turns into SSA
// values. The frame on the call stack holds the vectors and, for the slow paths that
// read them there, copies of the scalars a report needs.
#include <cstdint>
#include <functional>

#include <llvm/IR/Function.h>
#include <llvm/IR/Module.h>

#include "interpreter/compiling_tier.hpp"

// The declarations compiled code calls; made once per module.
struct RuntimeDeclarations {
  RuntimeDeclarations(llvm::Module& module, CallStack::Cursor frames);
  CallStack::Cursor frames;
  llvm::StructType* native_return;
  llvm::FunctionType* native_code;
  llvm::FunctionCallee report, native_stack_overflow, declare_vector, read, read_into, write,
      queued, unsupported, queue_param, push, pop, push_call;
  llvm::GlobalVariable* stack_limit;
};

// The IR function of a function of the program, by its index: declared in this module
// where it was compiled before.
using FunctionFor = std::function<llvm::Function*(std::uint32_t)>;

// Where the lowered function starts: as a call enters it, or at one of its jump targets
// with the whole frame as the interpreter left it, for a running loop.
enum class Entry : std::uint8_t { Call, Loop };

void lower_function(const CompileRequest& request, llvm::Function& function, Entry entry,
                    const RuntimeDeclarations& runtime, const FunctionFor& function_for,
                    const std::function<const TranslatedFunction*(std::uint32_t)>& code_of);

// The IR name of the function with this index.
std::string native_name(std::uint32_t index);
std::string loop_name(std::uint32_t index);
