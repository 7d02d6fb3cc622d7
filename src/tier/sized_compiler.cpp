/*
 * Compiles each module with one of two target machines, tuned or plain. The choice travels as a
 * flag in the module itself, so a module must be marked before the JIT compiles it.
 */
#include "tier/sized_compiler.hpp"

#include <llvm/ExecutionEngine/Orc/CompileUtils.h>
#include <llvm/IR/Constants.h>

namespace {

constexpr const char* plain_flag = "tacit-plain-code";

class SizedCompiler final : public llvm::orc::IRCompileLayer::IRCompiler {
 public:
  // The base is initialized before the members, so `tuned` is read here before it is moved from.
  SizedCompiler(std::unique_ptr<llvm::TargetMachine> tuned,
                std::unique_ptr<llvm::TargetMachine> plain)
      : IRCompiler(llvm::orc::irManglingOptionsFromTargetOptions(tuned->Options)),
        tuned_(std::move(tuned)),
        plain_(std::move(plain)) {}

  llvm::Expected<std::unique_ptr<llvm::MemoryBuffer>> operator()(llvm::Module& module) override {
    // Only the flag's presence counts, not its value.
    const bool plain = module.getModuleFlag(plain_flag) != nullptr;
    return llvm::orc::SimpleCompiler(plain ? *plain_ : *tuned_)(module);
  }

 private:
  std::unique_ptr<llvm::TargetMachine> tuned_;
  std::unique_ptr<llvm::TargetMachine> plain_;
};

}  // namespace

void mark_plain(llvm::Module& module) {
  module.addModuleFlag(llvm::Module::Warning, plain_flag, 1);
}

llvm::Expected<std::unique_ptr<llvm::orc::IRCompileLayer::IRCompiler>> sized_compiler(
    llvm::orc::JITTargetMachineBuilder machine) {
  auto tuned = machine.createTargetMachine();
  if (!tuned) return tuned.takeError();
  // Lowered only once the tuned machine is made: earlier, both would get the plain level.
  machine.setCodeGenOptLevel(llvm::CodeGenOptLevel::None);
  auto plain = machine.createTargetMachine();
  if (!plain) return plain.takeError();
  return std::make_unique<SizedCompiler>(std::move(*tuned), std::move(*plain));
}
