/*
 * Expands the message list into one constant table, read by enumerator value.
 */
#include "check/check_messages.hpp"

#include <cstddef>

namespace {

constexpr MessageRow rows[] = {TACIT_CHECK_MESSAGES(TACIT_MESSAGE_ROW)};

}  // namespace

const MessageRow& message_row(CheckMessage message) {
  return rows[static_cast<std::size_t>(message)];
}
