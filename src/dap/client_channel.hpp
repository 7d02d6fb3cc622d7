#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The adapter's side of the conversation: responses to requests, events and the few
// requests of its own, numbered in
// the order they are sent. The run and the forwarding of its output send events from
// threads of their own, so each message goes out whole, under a lock.
class ClientChannel {
 public:
  explicit ClientChannel(std::ostream& out) : out_(out) {}

  void respond(const nlohmann::json& request, nlohmann::json body = nullptr);
  // A request that cannot be done; `message` tells the user why.
  void refuse(const nlohmann::json& request, const std::string& message);
  void event(std::string_view name, nlohmann::json body = nullptr);
  // A request of the adapter's own to the client; its response changes nothing.
  void request(std::string_view command, nlohmann::json arguments);
  // Where no request stands behind it (an unreadable message), something for the user.
  void notice(const std::string& text);

  // False once the client can no longer be written to.
  bool open() const;

 private:
  void send(nlohmann::json message);

  mutable std::mutex mutex_;
  std::ostream& out_;
  std::int64_t next_seq_ = 1;
};
