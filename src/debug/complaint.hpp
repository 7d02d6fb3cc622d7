#pragma once

#include <array>
#include <string>

#include "debug/debug_messages.hpp"

// Why a debugger request cannot be done, as a message for the front end to show its way.
struct Complaint {
  DebugMessage message;
  std::array<std::string, 3> args{};

  std::string text() const { return compose(message, {args[0], args[1], args[2]}); }
};
