/*
 * Reads one message at a time and lets its handler return before reading the next, so messages are
 * handled in the order they arrive.
 */
#include "dap/message_loop.hpp"

#include "protocol/message_stream.hpp"

void serve_messages(std::istream& in, ClientChannel& client,
                    const std::function<bool(const nlohmann::json&)>& handle) {
  MessageReader reader(in);
  while (client.open()) {
    MessageRead got = reader.read();
    if (got.kind == MessageRead::End) return;
    if (got.kind == MessageRead::Unreadable) {
      client.notice("tacit-dap: a message was left unread: " + got.problem);
    } else if (!handle(got.body)) {
      return;
    }
  }
}
