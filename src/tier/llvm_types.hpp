#pragma once

// The LLVM type of a C++ type that crosses between compiled code and the runtime, so that
// a declaration in a module is made from the C++ signature it calls. A type without a
// mapping here fails the build where it is used.
#include <cstdint>

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Type.h>

template <class T>
struct LlvmType;

template <>
struct LlvmType<void> {
  static llvm::Type* in(llvm::LLVMContext& context) { return llvm::Type::getVoidTy(context); }
};
template <>
struct LlvmType<std::int64_t> {
  static llvm::Type* in(llvm::LLVMContext& context) { return llvm::Type::getInt64Ty(context); }
};
template <>
struct LlvmType<std::uint64_t> {
  static llvm::Type* in(llvm::LLVMContext& context) { return llvm::Type::getInt64Ty(context); }
};
template <>
struct LlvmType<std::uint32_t> {
  static llvm::Type* in(llvm::LLVMContext& context) { return llvm::Type::getInt32Ty(context); }
};
template <class T>
struct LlvmType<T*> {
  static llvm::Type* in(llvm::LLVMContext& context) {
    return llvm::PointerType::getUnqual(context);
  }
};

template <class Signature>
struct LlvmFunctionType;

template <class Result, class... Parameters>
struct LlvmFunctionType<Result(Parameters...)> {
  static llvm::FunctionType* in(llvm::LLVMContext& context) {
    return llvm::FunctionType::get(LlvmType<Result>::in(context),
                                   {LlvmType<Parameters>::in(context)...}, false);
  }
};
