// The compiling tier: LLVM's ORC JIT turns translated functions into machine code in
// memory (never writable and executable at once, nothing written to disk).
#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <llvm/ExecutionEngine/Orc/LLJIT.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LegacyPassManager.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Transforms/InstCombine/InstCombine.h>
#include <llvm/Transforms/Scalar/EarlyCSE.h>
#include <llvm/Transforms/Scalar/SROA.h>
#include <llvm/Transforms/Scalar/SimplifyCFG.h>

#include "interpreter/compiling_tier.hpp"
#include "tier/compiler_memory.hpp"
#include "tier/lowering.hpp"
#include "tier/native_stack.hpp"
#include "tier/runtime.hpp"
#include "tier/sized_compiler.hpp"

namespace {

// The passes by function size: the light pipeline pays for itself on all but the largest
// functions, where promoting the scalars to registers is all that is worth its time, and
// the code generator's plain level (sized_compiler.hpp) all that keeps its time linear.
constexpr std::size_t light_pipeline_limit = 4000;
// The code generator's tuned level grows with the square of a function's calls, though:
// 1000 calls of one function took 6.3 s, against 0.84 s with the light pipeline and the
// plain level, whose code made them at 46 ns a call (12 tuned, 64 after sroa alone).
constexpr std::size_t tuned_code_calls = 128;
// Named in text, instcombine checks that one round reaches a fixpoint and ends the
// process when it does not, which some programs meet: the pipelines LLVM builds itself
// leave that check out, and so does this.
constexpr const char* light_pipeline =
    "function(sroa,early-cse,instcombine<no-verify-fixpoint>,simplifycfg)";
constexpr const char* minimal_pipeline = "function(sroa)";

// A callee that a recursion's inlined body takes in too: short, without loops or calls of
// itself, so that its copies cost less than the calls they save.
constexpr std::size_t largest_inlined_callee = 16;

// A recursion whose body, a level inlined, stays within these: the light pipeline's and the
// tuned code generator's time grows faster than the code.
constexpr std::size_t largest_inlined_recursion = 1000;

bool worth_inlining_recursion(const TranslatedFunction& function, std::uint32_t index) {
  std::size_t calls = 0;
  std::size_t own = 0;
  for (const Instruction& in : function.code) {
    if (in.op != Opcode::Call) continue;
    ++calls;
    if (in.callee() == index) ++own;
  }
  return function.code.size() * (own + 1) <= largest_inlined_recursion &&
         calls * (own + 1) <= tuned_code_calls;
}

bool worth_inlining(const TranslatedFunction& callee, std::uint32_t index) {
  return callee.code.size() <= largest_inlined_callee && !has_jump_back(callee) &&
         !calls_itself(callee, index);
}

class LlvmTier final : public CompilingTier {
 public:
  static std::unique_ptr<LlvmTier> create(std::string& failure) {
    auto tier = std::unique_ptr<LlvmTier>(new LlvmTier);
    if (std::optional<std::string> fault = tier->stack_.fault()) {
      failure = *fault;
      return nullptr;
    }
    if (!tier->start()) {
      failure = "LLVM cannot compile for this machine";
      return nullptr;
    }
    return tier;
  }

  std::vector<NativeEntries> compile(const std::vector<CompileRequest>& batch, TierTarget target,
                                     EntryPart part) override {
    auto started = std::chrono::steady_clock::now();
    std::vector<NativeEntries> none(batch.size());
    if (part == EntryPart::Inlined && !inlinable_.contains(batch.front().index)) return none;
    Lowered lowered = lower(batch, target, part);
    std::vector<NativeEntries> codes(batch.size());
    if (lowered.instructions == 0) return codes;
    CompiledBatch done{{}, lowered.instructions, lowered.described(), {}, lowered.refusal};
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (lowered.calls[i] || lowered.loops[i] || part == EntryPart::Inlined) {
        done.functions.push_back(batch[i].function->source->name);
      }
    }
    if (done.refusal.empty()) {
      optimize(*lowered.module, lowered.light());
      done.refusal = link(std::move(lowered), batch, codes);
    }
    if (!done.refusal.empty() && part != EntryPart::Inlined) {
      // The batch stays interpreted, and so does every later one that calls into it.
      for (const CompileRequest& request : batch) refused_.insert(request.index);
      codes.assign(batch.size(), {});
    }
    done.took = std::chrono::steady_clock::now() - started;
    give_back_compiler_memory();
    std::lock_guard lock(statistics_mutex_);
    statistics_.push_back(std::move(done));
    return codes;
  }

  BatchIr ir(const std::vector<CompileRequest>& batch, TierTarget target) override {
    Lowered lowered = lower(batch, target, std::nullopt);
    BatchIr listing{{}, lowered.pipeline(), lowered.refusal};
    for (std::size_t i = 0; i < batch.size(); ++i) {
      listing.functions.push_back({batch[i].function->source->name, text_of(lowered.parts[i]), {}});
    }
    if (listing.refusal.empty()) {
      optimize(*lowered.module, lowered.light());
      for (std::size_t i = 0; i < batch.size(); ++i) {
        listing.functions[i].optimized = text_of(lowered.parts[i]);
      }
    }
    give_back_compiler_memory();
    return listing;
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
    auto jit = llvm::orc::LLJITBuilder()
                   .setJITTargetMachineBuilder(std::move(*machine))
                   .setCompileFunctionCreator(sized_compiler)
                   .create();
    if (!jit) {
      llvm::consumeError(jit.takeError());
      return false;
    }
    jit_ = std::move(*jit);
    // What the session meets making code (a symbol not found, mostly) is the cause of the
    // lookup that then fails, and --stats gives it; nothing goes to standard error.
    jit_->getExecutionSession().setErrorReporter([this](llvm::Error error) {
      std::lock_guard lock(session_error_mutex_);
      session_error_ = first_line(llvm::toString(std::move(error)));
    });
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

  // A batch's module as lowered, or why it cannot be compiled.
  struct Lowered {
    std::unique_ptr<llvm::LLVMContext> context = std::make_unique<llvm::LLVMContext>();
    std::unique_ptr<llvm::Module> module = std::make_unique<llvm::Module>("tacit", *context);
    // Whether each request has a call's entry and a loop's, and the IR functions made for
    // it.
    std::vector<bool> calls;
    std::vector<bool> loops;
    std::vector<std::vector<llvm::Function*>> parts;
    std::size_t instructions = 0;
    std::size_t most_calls = 0;  // of one function
    std::string refusal;
    // The body of the one request, a level of its recursion inlined (EntryPart::Inlined).
    llvm::Function* inlined = nullptr;

    bool light() const { return instructions <= light_pipeline_limit; }
    bool plain() const { return !light() || most_calls > tuned_code_calls; }
    const char* pipeline() const { return light() ? light_pipeline : minimal_pipeline; }
    // The passes and, where it is the plain one, the code generator's level, for --stats.
    std::string described() const {
      return std::string(inlined != nullptr ? "a level of its recursion inlined, " : "") +
             pipeline() + (plain() ? ", plain code generation" : "");
    }
    void refuse(const std::string& why) {
      if (refusal.empty()) refusal = why;
    }
  };

  // The entries of the calls, of the loops, both (for a listing, without `part`), or the body
  // with its recursion inlined; `instructions` counts the functions that have any.
  Lowered lower(const std::vector<CompileRequest>& batch, TierTarget target,
                std::optional<EntryPart> part) {
    const bool calls = part != EntryPart::Loops && part != EntryPart::Inlined;
    const bool loops = part != EntryPart::Calls && part != EntryPart::Inlined;
    Lowered lowered;
    llvm::Module& module = *lowered.module;
    RuntimeDeclarations runtime(module, target, stack_.limit());
    for (const CompileRequest& request : batch) code_of_[request.index] = request.function;
    auto declare = [&](const std::string& name, llvm::FunctionType* type,
                       llvm::CallingConv::ID convention = llvm::CallingConv::C) {
      llvm::Function* function =
          llvm::Function::Create(type, llvm::GlobalValue::ExternalLinkage, name, module);
      function->setCallingConv(convention);
      // A call must stay a call: as a jump, an endless recursion would never meet the
      // call stack's budget.
      function->addFnAttr("disable-tail-calls", "true");
      function->addFnAttr(llvm::Attribute::UWTable);
      return function;
    };
    const CompileRequest* lowering = nullptr;
    std::unordered_map<std::uint32_t, llvm::Function*> functions;
    FunctionFor function_for = [&](std::uint32_t index) {
      // Compiled code calls only compiled code.
      if (refused_.contains(index)) {
        lowered.refuse(lowering->function->source->name + " calls " +
                       code_of_.at(index)->source->name + ", which is not compiled");
      }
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
    if (part == EntryPart::Inlined) {
      const CompileRequest& request = batch.front();
      lowering = &request;
      // The new body calls itself, and hands on to nothing.
      lowered.inlined = declare(inlined_name(request.index), runtime.body_type(*request.function),
                                llvm::CallingConv::PreserveNone);
      functions[request.index] = lowered.inlined;
      // Its small callees as bodies of this module's own, to be inlined as well.
      std::vector<llvm::Function*> small;
      for (const Instruction& in : request.function->code) {
        const std::uint32_t callee = in.op == Opcode::Call ? in.callee() : missing_target;
        if (callee == missing_target || functions.contains(callee) || refused_.contains(callee) ||
            !worth_inlining(*code_of_.at(callee), callee)) {
          continue;
        }
        llvm::Function* body = declare(small_name(callee), runtime.body_type(*code_of_.at(callee)),
                                       llvm::CallingConv::PreserveNone);
        body->setLinkage(llvm::GlobalValue::InternalLinkage);
        functions[callee] = body;
        small.push_back(body);
        if (auto why = lower_function({callee, code_of_.at(callee)}, *body, Entry::Call, runtime,
                                      function_for, nullptr, code_of)) {
          lowered.refuse(code_of_.at(callee)->source->name + ": " + *why);
        }
      }
      if (auto why = lower_function(request, *lowered.inlined, Entry::Call, runtime, function_for,
                                    nullptr, code_of)) {
        lowered.refuse(request.function->source->name + ": " + *why);
      } else {
        inline_recursion_once(*lowered.inlined);
        for (llvm::Function* body : small) inline_calls_of(*body);
      }
      lowered.calls.push_back(false);
      lowered.loops.push_back(false);
      lowered.parts.push_back({lowered.inlined});
      lowered.instructions = request.function->code.size();
      return verified(std::move(lowered));
    }
    for (const CompileRequest& request : batch) {
      lowering = &request;
      std::vector<llvm::Function*>& parts = lowered.parts.emplace_back();
      auto refused = [&](const std::optional<std::string>& why) {
        if (why) lowered.refuse(request.function->source->name + ": " + *why);
      };
      lowered.calls.push_back(calls && request.called);
      if (lowered.calls.back()) {
        llvm::Function& body = *function_for(request.index);
        // A recursion's first body, which its inlined one may take over from.
        BodySlot* slot = nullptr;
        if (calls_itself(*request.function, request.index)) {
          auto [it, added] = slots_.try_emplace(request.index, nullptr);
          if (added) it->second = std::make_unique<BodySlot>(stack_.limit());
          slot = it->second.get();
        }
        refused(lower_function(request, body, Entry::Call, runtime, function_for, slot, code_of));
        // Where each call of itself became a jump, inlining has nothing to take.
        if (slot != nullptr && calls_itself(body) &&
            worth_inlining_recursion(*request.function, request.index)) {
          inlinable_.insert(request.index);
        }
        llvm::Function& entry = *declare(call_entry_name(request.index), runtime.native_code);
        define_call_entry(entry, body, *request.function);
        parts.insert(parts.end(), {&body, &entry});
      }
      lowered.loops.push_back(loops && request.looping && has_jump_back(*request.function));
      if (lowered.loops.back()) {
        llvm::Function& loop = *declare(loop_name(request.index), runtime.native_code);
        refused(
            lower_function(request, loop, Entry::Loop, runtime, function_for, nullptr, code_of));
        parts.push_back(&loop);
      }
      if (lowered.calls.back() || lowered.loops.back()) {
        const std::vector<Instruction>& code = request.function->code;
        lowered.instructions += code.size();
        lowered.most_calls = std::max<std::size_t>(
            lowered.most_calls, std::count_if(code.begin(), code.end(), [](const Instruction& in) {
              return in.op == Opcode::Call;
            }));
      }
    }
    return verified(std::move(lowered));
  }

  static Lowered verified(Lowered lowered) {
    if (lowered.plain()) mark_plain(*lowered.module);
    std::string problems;
    llvm::raw_string_ostream out(problems);
    if (lowered.refusal.empty() && llvm::verifyModule(*lowered.module, &out)) {
      lowered.refuse("the module failed LLVM's verifier: " + first_line(problems));
    }
    return lowered;
  }

  // Adds the module to the JIT and finds the entries of the batch in it; gives why not,
  // where that fails.
  std::string link(Lowered lowered, const std::vector<CompileRequest>& batch,
                   std::vector<NativeEntries>& codes) {
    if (auto error = jit_->addIRModule(
            llvm::orc::ThreadSafeModule(std::move(lowered.module), std::move(lowered.context)))) {
      return "the JIT refused the module: " + first_line(llvm::toString(std::move(error)));
    }
    std::string failure;
    if (lowered.inlined != nullptr) {
      // From the next call on, every call of the function runs the new code; frames
      // running the first code go on in it, which stays.
      const std::uint32_t index = batch.front().index;
      void* body = nullptr;
      failure = find(inlined_name(index), body);
      if (failure.empty()) {
        BodySlot& slot = *slots_.at(index);
        slot.body.store(body, std::memory_order_relaxed);
        slot.limit.store(UINTPTR_MAX, std::memory_order_release);
      }
      return failure;
    }
    for (std::size_t i = 0; i < batch.size() && failure.empty(); ++i) {
      const std::uint32_t index = batch[i].index;
      if (lowered.calls[i]) failure = find(call_entry_name(index), codes[i].call);
      if (lowered.loops[i] && failure.empty()) failure = find(loop_name(index), codes[i].loop);
    }
    return failure;
  }

  // Sets `code` to the code of that name; gives why not, where the JIT cannot make it.
  template <class Code>
  std::string find(const std::string& name, Code& code) {
    auto address = jit_->lookup(name);
    if (!address) {
      std::string failure = first_line(llvm::toString(address.takeError()));
      std::lock_guard lock(session_error_mutex_);
      if (!session_error_.empty()) failure = std::exchange(session_error_, {});
      return "the JIT cannot make " + name + ": " + failure;
    }
    code = address->toPtr<Code>();
    return {};
  }

  static std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

  static std::string text_of(const std::vector<llvm::Function*>& functions) {
    std::string text;
    llvm::raw_string_ostream out(text);
    for (const llvm::Function* function : functions) function->print(out);
    return text;
  }

  static std::string call_entry_name(std::uint32_t index) {
    return "tacit_call_" + std::to_string(index);
  }
  static std::string small_name(std::uint32_t index) {
    return "tacit_small_" + std::to_string(index);
  }
  static std::string inlined_name(std::uint32_t index) {
    return "tacit_inlined_" + std::to_string(index);
  }

  // The passes that `light_pipeline`, or else `minimal_pipeline`, names.
  static void optimize(llvm::Module& module, bool light) {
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
    llvm::FunctionPassManager passes;
    passes.addPass(llvm::SROAPass(llvm::SROAOptions::ModifyCFG));
    if (light) {
      passes.addPass(llvm::EarlyCSEPass());
      passes.addPass(llvm::InstCombinePass(llvm::InstCombineOptions().setVerifyFixpoint(false)));
      passes.addPass(llvm::SimplifyCFGPass());
    }
    llvm::ModulePassManager module_passes;
    module_passes.addPass(llvm::createModuleToFunctionPassAdaptor(std::move(passes)));
    module_passes.run(module, modules);
  }

  NativeStack stack_;
  std::unique_ptr<llvm::orc::LLJIT> jit_;
  // The code of every function lowered so far, which later batches call.
  std::unordered_map<std::uint32_t, const TranslatedFunction*> code_of_;
  // The functions of the batches refused so far.
  std::unordered_set<std::uint32_t> refused_;
  // The slots of the recursive functions compiled so far, which their code reads, and those
  // whose first body still calls itself.
  std::unordered_map<std::uint32_t, std::unique_ptr<BodySlot>> slots_;
  std::unordered_set<std::uint32_t> inlinable_;
  // The last error the JIT's session reported, until a failed lookup gives it.
  std::mutex session_error_mutex_;
  std::string session_error_;
  mutable std::mutex statistics_mutex_;
  std::vector<CompiledBatch> statistics_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) CompilingTier* tacit_create_compiling_tier(
    std::string& failure) {
  return LlvmTier::create(failure).release();
}
