/*
 * Builds the messages to the client as JSON and writes them to one stream. The public calls that
 * write all end in send, which numbers a message and writes it under the same lock.
 */
#include "dap/client_channel.hpp"

#include <utility>

#include "protocol/message_stream.hpp"

using nlohmann::json;

namespace {

json field_or_null(const json& request, const char* name) {
  // handle refuses messages of any shape, so a request may be an array or a number; its fields
  // then go back as null.
  if (!request.is_object()) return nullptr;
  auto found = request.find(name);
  return found == request.end() ? json() : *found;
}

}  // namespace

void ClientChannel::respond(const json& request, json body) {
  json response = {{"type", "response"},
                   {"request_seq", field_or_null(request, "seq")},
                   {"command", field_or_null(request, "command")},
                   {"success", true}};
  if (!body.is_null()) response["body"] = std::move(body);
  send(std::move(response));
}

void ClientChannel::refuse(const json& request, const std::string& message) {
  send({{"type", "response"},
        {"request_seq", field_or_null(request, "seq")},
        {"command", field_or_null(request, "command")},
        {"success", false},
        {"message", message},
        // Clients show the error's format to the user; the message alone may be taken for a code.
        {"body", {{"error", {{"id", 1}, {"format", message}, {"showUser", true}}}}}});
}

void ClientChannel::event(std::string_view name, json body) {
  json message = {{"type", "event"}, {"event", name}};
  if (!body.is_null()) message["body"] = std::move(body);
  send(std::move(message));
}

void ClientChannel::request(std::string_view command, json arguments) {
  send({{"type", "request"}, {"command", command}, {"arguments", std::move(arguments)}});
}

void ClientChannel::notice(const std::string& text) {
  event("output", {{"category", "important"}, {"output", text + "\n"}});
}

bool ClientChannel::open() const {
  std::lock_guard lock(mutex_);
  return out_.good();
}

void ClientChannel::send(json message) {
  // Numbering and writing share one lock: with two, a thread could take 7, be overtaken by 8, and
  // the client would see the numbers out of order.
  std::lock_guard lock(mutex_);
  message["seq"] = next_seq_++;
  write_message(out_, message);
}
