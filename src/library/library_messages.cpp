/*
 * Expands the message list into a table indexed by enumerator, both following the list's order.
 */
#include "library/library_messages.hpp"

#include <cstddef>

namespace {

constexpr MessageRow rows[] = {TACIT_LIBRARY_MESSAGES(TACIT_MESSAGE_ROW)};

}  // namespace

const MessageRow& message_row(LibraryMessage message) {
  return rows[static_cast<std::size_t>(message)];
}
