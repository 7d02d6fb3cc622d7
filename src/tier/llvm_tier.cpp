// The compiling tier: LLVM's ORC JIT turns translated functions into machine code in
// memory (never writable and executable at once, nothing written to disk).
#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <llvm/ExecutionEngine/Orc/LLJIT.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/TargetSelect.h>

#include "interpreter/compiling_tier.hpp"
#include "tier/compiler_memory.hpp"
#include "tier/lowering.hpp"
#include "tier/native_stack.hpp"
#include "tier/runtime.hpp"

namespace {

// The passes by function size: the light pipeline pays for itself on all but the largest
// functions, where promoting the scalars to registers is all that is worth its time.
constexpr std::size_t light_pipeline_limit = 4000;
// Named in text, instcombine checks that one round reaches a fixpoint and ends the
// process when it does not, which some programs meet: the pipelines LLVM builds itself
// leave that check out, and so does this.
constexpr const char* light_pipeline =
    "function(sroa,early-cse,instcombine<no-verify-fixpoint>,simplifycfg)";
constexpr const char* minimal_pipeline = "function(sroa)";

class LlvmTier final : public CompilingTier {
 public:
  static std::unique_ptr<LlvmTier> create() {
    auto tier = std::unique_ptr<LlvmTier>(new LlvmTier);
    if (!tier->stack_.usable() || !tier->start()) return nullptr;
    return tier;
  }

  std::vector<NativeEntries> compile(const std::vector<CompileRequest>& batch,
                                     TierTarget target) override {
    auto started = std::chrono::steady_clock::now();
    auto context = std::make_unique<llvm::LLVMContext>();
    auto module = std::make_unique<llvm::Module>("tacit", *context);
    RuntimeDeclarations runtime(*module, target, stack_.limit());
    for (const CompileRequest& request : batch) code_of_[request.index] = request.function;
    auto declare = [&](const std::string& name, llvm::FunctionType* type,
                       llvm::CallingConv::ID convention = llvm::CallingConv::C) {
      llvm::Function* function =
          llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, name, *module);
      function->setCallingConv(convention);
      // A call must stay a call: as a jump, an endless recursion would never meet the
      // call stack's budget.
      function->addFnAttr("disable-tail-calls", "true");
      function->addFnAttr(llvm::Attribute::UWTable);
      return function;
    };
    std::unordered_map<std::uint32_t, llvm::Function*> functions;
    FunctionFor function_for = [&](std::uint32_t index) {
      auto [it, added] = functions.try_emplace(index, nullptr);
      // Compiled code calls compiled code with no register kept for the caller: a level
      // of recursion then saves on the machine stack only what lives across its calls.
      if (added) {
        it->second = declare(native_name(index), runtime.body_type(*code_of_.at(index)),
                             llvm::CallingConv::PreserveNone);
      }
      return it->second;
    };
    auto code_of = [&](std::uint32_t index) { return code_of_.at(index); };
    std::size_t instructions = 0;
    std::vector<bool> loops;
    for (const CompileRequest& request : batch) {
      if (request.called) {
        lower_function(request, *function_for(request.index), Entry::Call, runtime, function_for,
                       code_of);
        define_call_entry(*declare(call_entry_name(request.index), runtime.native_code),
                          *function_for(request.index), *request.function);
      }
      loops.push_back(has_loop(*request.function));
      if (loops.back()) {
        lower_function(request, *declare(loop_name(request.index), runtime.native_code),
                       Entry::Loop, runtime, function_for, code_of);
      }
      instructions += request.function->code.size();
    }
    if (llvm::verifyModule(*module, &llvm::errs())) std::abort();
    const bool light = instructions <= light_pipeline_limit;
    optimize(*module, light ? light_pipeline : minimal_pipeline);
    if (auto error =
            jit_->addIRModule(llvm::orc::ThreadSafeModule(std::move(module), std::move(context)))) {
      llvm::consumeError(std::move(error));
      return std::vector<NativeEntries>(batch.size());
    }
    std::vector<NativeEntries> codes;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      NativeEntries entries;
      if (batch[i].called) entries.call = address_of(call_entry_name(batch[i].index));
      if (loops[i]) entries.loop = address_of(loop_name(batch[i].index));
      codes.push_back(entries);
    }
    CompiledBatch done{{},
                       instructions,
                       light ? light_pipeline : minimal_pipeline,
                       std::chrono::steady_clock::now() - started};
    for (const CompileRequest& request : batch)
      done.functions.push_back(request.function->source->name);
    give_back_compiler_memory();
    std::lock_guard lock(statistics_mutex_);
    statistics_.push_back(std::move(done));
    return codes;
  }

  NativeReturn run(NativeCode code, Interpreter& interpreter, ActivationRecord& frame,
                   std::uint64_t at) override {
    return stack_.run(code, interpreter, frame, at);
  }

  std::vector<CompiledBatch> statistics() const override {
    std::lock_guard lock(statistics_mutex_);
    return statistics_;
  }

 private:
  LlvmTier() = default;

  bool start() {
    llvm::InitializeNativeTarget();
    llvm::InitializeNativeTargetAsmPrinter();
    auto machine = llvm::orc::JITTargetMachineBuilder::detectHost();
    if (!machine) {
      llvm::consumeError(machine.takeError());
      return false;
    }
    machine->setCodeGenOptLevel(llvm::CodeGenOptLevel::Less);
    auto jit = llvm::orc::LLJITBuilder().setJITTargetMachineBuilder(std::move(*machine)).create();
    if (!jit) {
      llvm::consumeError(jit.takeError());
      return false;
    }
    jit_ = std::move(*jit);
    give_back_compiler_memory();
    llvm::orc::SymbolMap symbols;
    for (const RuntimeSymbol& runtime : runtime_symbols()) {
      symbols[jit_->mangleAndIntern(runtime.name)] = {
          llvm::orc::ExecutorAddr::fromPtr(runtime.address), llvm::JITSymbolFlags::Exported};
    }
    if (auto error =
            jit_->getMainJITDylib().define(llvm::orc::absoluteSymbols(std::move(symbols)))) {
      llvm::consumeError(std::move(error));
      return false;
    }
    return true;
  }

  NativeCode address_of(const std::string& name) {
    auto address = jit_->lookup(name);
    if (!address) {
      llvm::consumeError(address.takeError());
      return nullptr;
    }
    return address->toPtr<NativeCode>();
  }

  static std::string call_entry_name(std::uint32_t index) {
    return "tacit_call_" + std::to_string(index);
  }

  // Whether some jump goes back: only then can a running loop enter the function.
  static bool has_loop(const TranslatedFunction& function) {
    for (std::uint32_t i = 0; i < function.code.size(); ++i) {
      const Instruction& in = function.code[i];
      if (info(in.op).fields[3] == Field::Label && in.jump_target() <= i) return true;
    }
    return false;
  }

  static void optimize(llvm::Module& module, const char* pipeline) {
    llvm::LoopAnalysisManager loops;
    llvm::FunctionAnalysisManager functions;
    llvm::CGSCCAnalysisManager cgscc;
    llvm::ModuleAnalysisManager modules;
    llvm::PassBuilder builder;
    builder.registerModuleAnalyses(modules);
    builder.registerCGSCCAnalyses(cgscc);
    builder.registerFunctionAnalyses(functions);
    builder.registerLoopAnalyses(loops);
    builder.crossRegisterProxies(loops, functions, cgscc, modules);
    llvm::ModulePassManager passes;
    if (auto error = builder.parsePassPipeline(passes, pipeline)) {
      llvm::consumeError(std::move(error));
      return;
    }
    passes.run(module, modules);
  }

  NativeStack stack_;
  std::unique_ptr<llvm::orc::LLJIT> jit_;
  // The code of every function compiled so far, which later batches call.
  std::unordered_map<std::uint32_t, const TranslatedFunction*> code_of_;
  mutable std::mutex statistics_mutex_;
  std::vector<CompiledBatch> statistics_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) CompilingTier* tacit_create_compiling_tier() {
  return LlvmTier::create().release();
}
