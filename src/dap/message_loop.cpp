#include "dap/message_loop.hpp"

// Apart from the adapter: the framing's ReadOutcome and the console's share a name.
#include "protocol/message_stream.hpp"

void serve_messages(std::istream& in, ClientChannel& client,
                    const std::function<bool(const nlohmann::json&)>& handle) {
  MessageReader reader(in);
  while (client.open()) {
    ReadOutcome got = reader.read();
    if (got.kind == ReadOutcome::End) return;
    if (got.kind == ReadOutcome::Unreadable) {
      client.notice("tacit-dap: a message was left unread: " + got.problem);
    } else if (!handle(got.body)) {
      return;
    }
  }
}
