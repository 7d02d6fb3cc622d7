// The baseline tier: each function's stencils copied and patched into one arena, kept
// for the run.
#include <memory>
#include <utility>

#include "baseline/copied_function.hpp"
#include "interpreter/baseline_code.hpp"

namespace {

class CopyingTier : public BaselineTier {
 public:
  explicit CopyingTier(CallTargets targets) : targets_(std::move(targets)) {}
  bool worth_copying(const TranslatedFunction& function) const override {
    return keeps_a_loop(function);
  }
  CopiedCode compile(const TranslatedFunction& function,
                     const std::atomic<NativeCode>* ready) override {
    return copy_function(function, ready, targets_, arena_);
  }

 private:
  CallTargets targets_;
  CodeArena arena_;
};

}  // namespace

std::unique_ptr<BaselineTier> create_baseline_tier(CallTargets targets) {
  return std::make_unique<CopyingTier>(std::move(targets));
}
