#pragma once

#include <cstdint>

#include "console/messages.hpp"

// The lines of libtacit's own: what a limit of the host's ends a run with. They are the
// run's message, never part of its output.
// clang-format off
#define TACIT_LIBRARY_MESSAGES(X) \
  X(StatementLimit, Output, 124, "Statement limit of {} reached.") \
  X(CallDepthLimit, Output, 124, "Call depth limit of {} frames reached.") \
  X(WallTimeLimit, Output, 124, "Time limit of {} s reached.") \
  X(MemoryLimit, Output, 124, "Memory limit of {} bytes reached.") \
  X(OutputLimit, Output, 124, "Output limit of {} bytes reached.")
// clang-format on

enum class LibraryMessage : std::uint8_t { TACIT_LIBRARY_MESSAGES(TACIT_MESSAGE_ENUMERATOR) };
const MessageRow& message_row(LibraryMessage message);
