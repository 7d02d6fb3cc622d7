#pragma once

#include <functional>
#include <istream>

#include <nlohmann/json.hpp>

#include "dap/client_channel.hpp"

// Hands each framed message of `in` to `handle` until it answers false, the input ends (a
// message cut short included) or the client can no longer be written to. A message that
// cannot be read is told of and skipped.
void serve_messages(std::istream& in, ClientChannel& client,
                    const std::function<bool(const nlohmann::json&)>& handle);
