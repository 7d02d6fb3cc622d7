#pragma once

// Finding the tier's module, trusting it and loading it. Whatever keeps the tier from
// loading leaves the run on the interpreter; only the account says why.
#include <cstdint>
#include <memory>
#include <string>

#include "interpreter/compiling_tier.hpp"

struct TierAvailability {
  enum class State : std::uint8_t { NotTried, Loading, Loaded, Unavailable };
  State state = State::NotTried;
  std::string detail;  // the module's path once loaded, else why there is no tier
};

struct LoadedTier {
  std::unique_ptr<CompilingTier> tier;  // null unless loaded
  TierAvailability availability;
};

// Loads the tier from `named` when a test names it; else from beside the executable, then
// from the install's own folder. A module is taken only from a folder and a file that no
// one but root or this user may write to, only when its file is as long as its headers
// say and carries the executable's own build identity, all checked before it is mapped.
// The module stays loaded for the process: code it compiled may still be running.
LoadedTier load_tier(const char* named);

// One line of text for `availability`: the module's path, or "unavailable: " and why.
std::string availability_text(const TierAvailability& availability);
