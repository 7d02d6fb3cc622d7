#include "interpreter/tier_link.hpp"

#include <algorithm>
#include <chrono>

#include "interpreter/compile_order.hpp"
#include "interpreter/interpreter.hpp"
#include "interpreter/tier_module.hpp"

namespace {

// Past this, a function stays interpreted: compiling it would cost more than it saves.
constexpr std::size_t largest_compiled_size = 20000;

// A closure is compiled in parts of about this size, and parts that wait together are
// compiled as one up to it: each compile pays some milliseconds whatever its size (a
// module, a mapping for its code, the compiler's memory given back), which thousands of
// small functions getting hot at once would pay each; a larger one holds back what got
// hot after it.
constexpr std::size_t merged_instructions = 500;

// Entering machine code from the interpreter costs some 60 ns, a switch of stacks each
// way, as much as 15 to 30 interpreted instructions: a call that runs fewer instructions
// than this, through its callees and the turns of its loops, and no recursion, runs no
// faster compiled when the interpreter makes it. Such a function is not compiled for the
// interpreter's calls, nor entered there when compiled with a caller, whose code still
// calls it.
constexpr std::size_t least_entered_size = 32;

// What a closure takes to compile, roughly, as measured: some 2 ms a function (2,000
// small ones: 4.5 s) and 80 us an instruction, 45 us in a function larger than the tier's
// light pipeline takes (a loop of 20,000 statements: 0.9 s). One whose compile would take
// longer than the run has lasted waits until then, counting again, when it would take
// more than `least_deferred_compile`: a run that ends before never pays for it, in time on
// another core or in the compiler's memory, and one that goes on gets its code at most
// about as late again.
constexpr std::chrono::microseconds compile_cost_per_function{2000};
constexpr std::chrono::microseconds compile_cost_per_instruction{80};
constexpr std::chrono::microseconds compile_cost_per_plain_instruction{45};
constexpr std::size_t plain_function_size = 4000;
constexpr std::chrono::milliseconds least_deferred_compile{100};

// A call in and out of baseline code costs what some tens of turns of a small loop in it
// save: 2000 functions of four turns a call ran 2.7 times slower copied.
constexpr std::uint32_t jumps_back_per_call = 32;

// The most instructions that one jump back goes over.
std::size_t longest_loop(const TranslatedFunction& function) {
  std::size_t longest = 0;
  for (std::uint32_t i = 0; i < function.code.size(); ++i) {
    const Instruction& in = function.code[i];
    if (info(in.op).fields[3] == Field::Label && in.jump_target() <= i) {
      longest = std::max<std::size_t>(longest, i - in.jump_target() + 1);
    }
  }
  return longest;
}

// Either count alone refuses a function: 20000 still passes, 20001 does not.
bool too_large(const TranslatedFunction& function) {
  return function.code.size() > largest_compiled_size ||
         function.slot_count > largest_compiled_size;
}

}  // namespace

TierLink::TierLink(std::size_t function_count, EngineOptions options, TierTarget target,
                   std::function<std::uint32_t()> uncalled,
                   std::function<const TranslatedFunction&(std::uint32_t)> translated)
    : function_count_(function_count),
      options_(options),
      target_(target),
      uncalled_of_(std::move(uncalled)),
      translated_(std::move(translated)) {
  if (options_.engine != Engine::Auto && options_.engine != Engine::Baseline) return;
#ifdef TACIT_HAS_BASELINE
  baseline_tier_ = create_baseline_tier({target_.interpreter->frames(), translated_});
#endif
  if (baseline_tier_ != nullptr) {
    copied_ = std::make_unique<bool[]>(function_count_);
  } else if (options_.engine == Engine::Baseline) {
    return;
  }
  const std::uint32_t threshold =
      options_.engine == Engine::Baseline ? 1 : options_.compile_threshold;
  counting_ = true;
  initial_heat_ = std::max<std::uint32_t>(threshold, 1);
}

TierLink::~TierLink() {
  if (worker_.running()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
}

bool TierLink::load(std::string& failure) {
  LoadedTier loaded = load_tier(options_.module);
  tier_ = std::move(loaded.tier);
  failure = loaded.availability.detail;
  account(std::move(loaded.availability));
  if (tier_ == nullptr) return false;
  loaded_.store(true, std::memory_order_release);
  return true;
}

void TierLink::account(TierAvailability availability) {
  std::lock_guard lock(mutex_);
  availability_ = std::move(availability);
}

TierAvailability TierLink::availability() const {
  std::lock_guard lock(mutex_);
  return availability_;
}

void TierLink::make_tables() {
  if (state_ != nullptr) return;
  state_ = std::make_unique<State[]>(function_count_);
  entries_ = std::make_unique<std::atomic<NativeCode>[]>(function_count_);
  loops_ = std::make_unique<std::atomic<NativeCode>[]>(function_count_);
  hot_at_ = std::make_unique<std::chrono::steady_clock::time_point[]>(function_count_);
  entered_ = std::make_unique<bool[]>(function_count_);
  worth_entering_ = std::make_unique<bool[]>(function_count_);
  too_short_ = std::make_unique<bool[]>(function_count_);
  taken_.assign(function_count_, false);
}

std::optional<std::uint32_t> TierLink::turns_a_call(const TranslatedFunction& code) const {
  // The calls and jumps back counted down so far, while the count runs under Auto: the
  // jumps back of them against the calls say how many times its loops go round a call.
  if (options_.engine != Engine::Auto || code.heat > initial_heat_) return std::nullopt;
  const std::uint32_t jumps = code.jumps_back;
  const std::uint32_t spent = initial_heat_ - code.heat;
  if (spent <= jumps) return std::nullopt;
  return jumps / (spent - jumps);
}

bool TierLink::pays_from_interpreter(std::uint32_t function) {
  // Each function of the path, from `function` down; every call adds at least its own
  // instruction, so the walk ends within least_entered_size steps.
  std::vector<std::uint32_t> path;
  std::size_t runs = 0;
  auto reaches_least = [&](auto& self, std::uint32_t at) -> bool {
    const TranslatedFunction& code = translated_(at);
    if (std::find(path.begin(), path.end(), at) != path.end()) return true;
    if (has_jump_back(code)) {
      // A loop runs without bound, unless the run counted how many times it went round.
      std::optional<std::uint32_t> turns = turns_a_call(code);
      if (!turns) return true;
      runs += std::size_t{*turns} * longest_loop(code);
    }
    runs += code.code.size();
    if (runs >= least_entered_size) return true;
    path.push_back(at);
    for (const Instruction& in : code.code) {
      if (in.op == Opcode::Call && in.callee() != missing_target && self(self, in.callee())) {
        return true;
      }
    }
    path.pop_back();
    return false;
  };
  return reaches_least(reaches_least, function);
}

std::vector<CompileRequest> TierLink::closure(std::uint32_t function) {
  make_tables();
  // Under Compile main runs compiled from its first statement: it is called.
  if (!uncalled_) uncalled_ = options_.engine == Engine::Auto ? uncalled_of_() : missing_target;
  std::vector<CompileRequest> batch;
  std::vector<std::uint32_t> pending = {function};
  std::vector<bool> seen(function_count_, false);
  seen[function] = true;
  std::string refusal;
  while (!pending.empty() && refusal.empty()) {
    std::uint32_t next = pending.back();
    pending.pop_back();
    if (state_[next] == State::Submitted) continue;
    const TranslatedFunction& code = translated_(next);
    if (state_[next] == State::Refused) {
      refusal = "it calls " + code.source->name + ", which is not compiled";
    } else if (too_large(code)) {
      refusal = (next == function ? "it" : "it calls " + code.source->name + ", which") +
                " is too large to compile (more than " + std::to_string(largest_compiled_size) +
                " instructions or slots)";
    }
    if (!refusal.empty()) break;
    batch.push_back({next, &code, next != *uncalled_, options_.engine == Engine::Auto});
    code.native_entry = &entries_[next];
    code.loop_entry = &loops_[next];
    // Under Compile the run starts in main's code, however small.
    worth_entering_[next] =
        options_.engine == Engine::Compile || (!too_short_[next] && pays_from_interpreter(next));
    for (const Instruction& in : code.code) {
      if (in.op != Opcode::Call || in.callee() == missing_target || seen[in.callee()]) continue;
      seen[in.callee()] = true;
      pending.push_back(in.callee());
    }
  }
  if (!refusal.empty()) {
    // What reaches a refused function is refused as well, this one first.
    state_[function] = State::Refused;
    CompiledBatch refused;
    refused.functions.push_back(translated_(function).source->name);
    refused.refusal = std::move(refusal);
    refusals_.push_back(std::move(refused));
    return {};
  }
  for (const CompileRequest& request : batch) state_[request.index] = State::Submitted;
  return batch;
}

void TierLink::compile(const std::vector<CompileRequest>& batch) {
  // Every call of its first code goes on to the new code, which the tier publishes.
  if (batch.front().inlined) {
    tier_->compile(batch, target_, EntryPart::Inlined);
    return;
  }
  std::vector<NativeEntries> calls = tier_->compile(batch, target_, EntryPart::Calls);
  bool refused = false;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const bool entered = worth_entering_[batch[i].index];
    entries_[batch[i].index].store(entered ? calls[i].call : nullptr, std::memory_order_release);
    refused = refused || (batch[i].called && calls[i].call == nullptr);
  }
  // A refused batch stays interpreted as a whole.
  if (refused) return;
  std::vector<NativeEntries> loops = tier_->compile(batch, target_, EntryPart::Loops);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    loops_[batch[i].index].store(loops[i].loop, std::memory_order_release);
  }
  // A recursion gets a level inlined: under Compile before the run, so that it runs that
  // code from the start; under Auto once no batch waits, since that compile, as long as the
  // first again or longer, would hold back the first code of others, while the run, which
  // never waits for the compiling thread to end, goes on in the first code meanwhile.
  for (CompileRequest request : batch) {
    if (!request.called || !calls_itself(*request.function, request.index)) continue;
    request.inlined = true;
    if (options_.engine == Engine::Compile) {
      tier_->compile({request}, target_, EntryPart::Inlined);
    } else {
      std::lock_guard lock(mutex_);
      inlining_.push_back(request);
    }
  }
}

bool TierLink::compile_now(std::uint32_t function, std::string& failure) {
  const auto asked = std::chrono::steady_clock::now();
  std::vector<CompileRequest> batch = closure(function);
  hot_at_[function] = asked;
  bool usable = tier_ != nullptr;
  CompilerThread::run([&] {
    if (!usable) usable = load(failure);
    if (!usable) return;
    for (const Part& part : parts_of(batch)) compile(part.requests);
  });
  return usable;
}

void TierLink::copy(std::uint32_t function) {
  copied_[function] = true;
  const TranslatedFunction& code = translated_(function);
  CompiledBatch copied;
  copied.functions.push_back(code.source->name);
  copied.instructions = code.code.size();
  copied.pipeline = "baseline";
  // A call from the dispatch loop and its return hand over between it and baseline code:
  // only a loop that stays in baseline code, and goes round many times a call, gains more
  // than that costs. --engine=baseline takes all.
  const bool chosen = options_.engine == Engine::Baseline;
  const bool loops = has_jump_back(code);
  const std::uint32_t calls = chosen ? 0 : initial_heat_ - code.jumps_back;
  // A function without loops gains in baseline code only where its calls and returns stay
  // there over and over, in the same few stencils: where it calls itself. Many functions
  // that call each other a few times each ran slower copied: 2000, each called 2000 times,
  // 0.265 s against 0.089 s, their code missing the caches at every call.
  if (!chosen && !loops && !calls_itself(code, function)) {
    copied.refusal = "not in baseline code: it has no loop and does not call itself";
  } else if (!chosen && loops && !baseline_tier_->worth_copying(code)) {
    copied.refusal = "not in baseline code: none of its loops runs without the interpreter";
  } else if (!chosen && loops && options_.compile_threshold - calls < jumps_back_per_call * calls) {
    copied.refusal = "not in baseline code: its loops go round too few times a call";
  } else {
    make_tables();
    const auto start = std::chrono::steady_clock::now();
    const CopiedCode made = baseline_tier_->compile(code, &loops_[function]);
    code.baseline_code = made.run;
    code.baseline_entries = made.entries;
    copied.took = std::chrono::steady_clock::now() - start;
    if (code.baseline_code == nullptr) {
      copied.refusal = "not in baseline code: no memory for it, or a frame too large for it";
    } else {
      // Its code is entered at once, at the call or the jump that made it hot: that is
      // when the run first enters machine code of it.
      entered_[function] = true;
      entry_delays_.emplace_back(code.source->name, copied.took);
    }
  }
  copies_.push_back(std::move(copied));
}

void TierLink::hot(std::uint32_t function) {
  const auto hot_at = std::chrono::steady_clock::now();
  // Machine code at once, in microseconds, while the compiling tier takes its milliseconds.
  if (baseline_tier_ != nullptr && !copied_[function]) copy(function);
  if (options_.engine == Engine::Baseline || !compiler_usable_) return;
  make_tables();
  if (!pays_from_interpreter(function)) {
    // Its count ends here, and with it what the run knows of its loops.
    too_short_[function] = true;
    CompiledBatch small;
    small.functions.push_back(translated_(function).source->name);
    small.refusal = "a call of it runs too little for machine code to gain";
    refusals_.push_back(std::move(small));
    return;
  }
  if (hot_at_[function] == std::chrono::steady_clock::time_point{}) hot_at_[function] = hot_at;
  if (waits(function, hot_at)) return;
  std::vector<CompileRequest> batch = closure(function);
  if (batch.empty()) return;
  if (defer(function, batch, hot_at)) return;
  std::vector<Part> parts = parts_of(batch);
  {
    std::lock_guard lock(mutex_);
    for (Part& part : parts) pending_.push_back(std::move(part));
  }
  // Loading the module and compiling happen on the worker: the run goes on meanwhile.
  if (worker_.running()) {
    wake_.notify_one();
    return;
  }
  account({TierAvailability::State::Loading, {}});
  std::string failure;
  if (!worker_.start([this] { work(); }, failure)) {
    // No thread to be had (a limit of processes): the run stays interpreted, or in baseline
    // code, and nothing more is compiled. The counts stay, since baseline code counts on
    // them.
    compiler_usable_ = false;
    account({TierAvailability::State::Unavailable, "no thread for the compiler: " + failure});
  }
}

bool TierLink::waits(std::uint32_t function, std::chrono::steady_clock::time_point now) {
  auto deferred = deferred_.find(function);
  if (deferred == deferred_.end() || now >= deferred->second) return false;
  rearm(function);
  return true;
}

bool TierLink::defer(std::uint32_t function, const std::vector<CompileRequest>& batch,
                     std::chrono::steady_clock::time_point now) {
  std::chrono::microseconds cost{0};
  for (const CompileRequest& request : batch) {
    const std::size_t size = request.function->code.size();
    cost += compile_cost_per_function + size * (size > plain_function_size
                                                    ? compile_cost_per_plain_instruction
                                                    : compile_cost_per_instruction);
  }
  if (cost < least_deferred_compile || now - started_ >= cost) return false;
  for (const CompileRequest& request : batch) state_[request.index] = State::Interpreted;
  if (deferred_.try_emplace(function, started_ + cost).second) {
    CompiledBatch waiting;
    waiting.functions.push_back(translated_(function).source->name);
    waiting.refusal =
        "waits until the run has lasted as long as compiling it would, some " +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(cost).count()) + " ms";
    refusals_.push_back(std::move(waiting));
  }
  rearm(function);
  return true;
}

void TierLink::rearm(std::uint32_t function) {
  translated_(function).heat = initial_heat_;
  translated_(function).jumps_back = 0;
}

std::vector<TierLink::Part> TierLink::parts_of(const std::vector<CompileRequest>& closure) const {
  std::vector<std::size_t> place(function_count_, closure.size());
  for (std::size_t i = 0; i < closure.size(); ++i) place[closure[i].index] = i;
  std::vector<CallNode> nodes(closure.size());
  for (std::size_t i = 0; i < closure.size(); ++i) {
    nodes[i].instructions = closure[i].function->code.size();
    for (const Instruction& in : closure[i].function->code) {
      if (in.op != Opcode::Call || in.callee() == missing_target) continue;
      if (place[in.callee()] < closure.size()) nodes[i].callees.push_back(place[in.callee()]);
    }
  }
  std::vector<Part> parts;
  for (const std::vector<std::size_t>& places : split_by_calls(nodes, merged_instructions)) {
    Part& part = parts.emplace_back();
    for (std::size_t at : places) {
      part.requests.push_back(closure[at]);
      part.instructions += nodes[at].instructions;
    }
    for (const CompileRequest& request : part.requests) {
      for (const Instruction& in : request.function->code) {
        if (in.op != Opcode::Call || in.callee() == missing_target) continue;
        const bool inside =
            std::any_of(part.requests.begin(), part.requests.end(),
                        [&](const CompileRequest& r) { return r.index == in.callee(); });
        if (!inside) part.needs.push_back(in.callee());
      }
    }
  }
  return parts;
}

bool TierLink::ready(const Part& part) const {
  return std::all_of(part.needs.begin(), part.needs.end(),
                     [&](std::uint32_t callee) { return taken_[callee]; });
}

std::vector<CompileRequest> TierLink::next_batch() {
  // A recursion's inlined code comes once no part waits.
  if (pending_.empty()) {
    std::vector<CompileRequest> batch{inlining_.front()};
    inlining_.pop_front();
    return batch;
  }
  std::vector<CompileRequest> batch;
  std::size_t size = 0;
  while (true) {
    // Parts wait in the order they were asked for, each calling only what it or an
    // earlier one holds, so the first is always ready.
    auto smallest = pending_.end();
    for (auto part = pending_.begin(); part != pending_.end(); ++part) {
      if (ready(*part) &&
          (smallest == pending_.end() || part->instructions < smallest->instructions)) {
        smallest = part;
      }
    }
    if (smallest == pending_.end() ||
        (!batch.empty() && size + smallest->instructions > merged_instructions)) {
      return batch;
    }
    for (const CompileRequest& request : smallest->requests) taken_[request.index] = true;
    batch.insert(batch.end(), smallest->requests.begin(), smallest->requests.end());
    size += smallest->instructions;
    pending_.erase(smallest);
  }
}

void TierLink::work() {
  std::string failure;
  bool usable = load(failure);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty() || !inlining_.empty(); });
    if (stopping_) return;
    std::vector<CompileRequest> batch = next_batch();
    lock.unlock();
    // Without the module the run stays in the interpreter, as it would without the tier.
    if (usable) compile(batch);
    lock.lock();
  }
}

std::vector<CompiledBatch> TierLink::statistics() const {
  std::vector<CompiledBatch> batches = copies_;
  if (loaded_.load(std::memory_order_acquire)) {
    std::vector<CompiledBatch> compiled = tier_->statistics();
    batches.insert(batches.end(), compiled.begin(), compiled.end());
  }
  batches.insert(batches.end(), refusals_.begin(), refusals_.end());
  return batches;
}

void TierLink::first_entered(std::uint32_t function) {
  entered_[function] = true;
  // A callee compiled with its caller never got hot itself.
  if (hot_at_[function] == std::chrono::steady_clock::time_point{}) return;
  entry_delays_.emplace_back(translated_(function).source->name,
                             std::chrono::steady_clock::now() - hot_at_[function]);
}

std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> TierLink::entry_delays()
    const {
  return entry_delays_;
}

std::optional<BatchIr> TierLink::ir(const std::vector<std::uint32_t>& functions,
                                    std::string& failure) {
  if (tier_ == nullptr && !load(failure)) return std::nullopt;
  std::vector<CompileRequest> batch;
  for (std::uint32_t function : functions) batch.push_back({function, &translated_(function)});
  return tier_->ir(batch, target_);
}
