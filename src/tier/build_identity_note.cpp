// The module's build identity, in a section of its own: the executable reads it from the
// file before it loads anything, and loads only a module built with it.
#include "build_identity.hpp"

extern "C" __attribute__((section("tacit_identity"), used, retain))
const char tacit_tier_build_identity[] = TACIT_BUILD_IDENTITY;
