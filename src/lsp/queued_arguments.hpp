#pragma once

#include <cstdint>
#include <vector>

#include "lsp/program_outline.hpp"

// The params of a function whose call the text shows: those of a straight run of
// statements that ends in a call, each with the $k it binds there. A label, a jump or a
// return between them leaves the count to the paths a run takes, and so unshown.
struct QueuedArgument {
  std::uint32_t param;  // statement indices in the function
  std::uint32_t call;
  std::uint32_t k;
};
std::vector<QueuedArgument> queued_arguments(const FunctionSite& function);
