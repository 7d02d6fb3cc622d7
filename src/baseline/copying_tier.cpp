// The baseline tier: each function's stencils copied and patched into one arena, kept
// for the run.
#include <memory>

#include "baseline/copied_function.hpp"
#include "interpreter/baseline_code.hpp"

namespace {

class CopyingTier : public BaselineTier {
 public:
  bool worth_copying(const TranslatedFunction& function) const override {
    return keeps_a_loop(function);
  }
  BaselineCode compile(const TranslatedFunction& function,
                       const std::atomic<NativeCode>* ready) override {
    return copy_function(function, ready, arena_);
  }

 private:
  CodeArena arena_;
};

}  // namespace

std::unique_ptr<BaselineTier> create_baseline_tier() { return std::make_unique<CopyingTier>(); }
