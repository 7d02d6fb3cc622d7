#pragma once

#include <string>

#include "tacit/tacit.hpp"

// How a run ended by `limit` ends: its message, with the limit's value in it, and status.
struct LimitEnding {
  std::string message;
  int status;
};
LimitEnding limit_ending(tacit::Limit limit, const tacit::Limits& limits);
