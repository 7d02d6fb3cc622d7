/*
 * Builds the whole IR listing as one string and then writes it as a single message, without
 * interpreting the program.
 */
#include "debug/ir_listing.hpp"

#include "console/messages.hpp"
#include "debug/debug_messages.hpp"
#include "interpreter/interpreter.hpp"

namespace {

std::string listing_text(const BatchIr& batch) {
  std::string text;
  auto line = [&](DebugMessage message, std::initializer_list<std::string_view> args) {
    append_composed(text, message, args);
    text += '\n';
  };
  for (const FunctionIr& function : batch.functions) {
    line(DebugMessage::IrLowered, {function.function});
    text += function.lowered;
    // With a refusal, each function shows only its lowered IR; the reason follows once, after the
    // last function.
    if (!batch.refusal.empty()) continue;
    line(DebugMessage::IrOptimized, {function.function, batch.pipeline});
    text += function.optimized;
  }
  if (!batch.refusal.empty()) line(DebugMessage::IrNotCompiled, {batch.refusal});
  return text;
}

}  // namespace

int list_program_ir(const std::string& path) {
  // An unknown mnemonic shows in the listing as the code it becomes.
  mute_warnings(true);
  Interpreter interpreter{path, {}, {.engine = Engine::Compile}};
  // Only the loading is muted; the listing itself goes out through warn() below.
  mute_warnings(false);
  std::string failure;
  std::optional<BatchIr> batch = interpreter.tier_ir(failure);
  // No batch at all is fatal, unlike a batch with a refusal, which is still listed.
  if (!batch) fail(Message::TierUnavailable, {failure});
  std::string text = listing_text(*batch);
  if (text.empty()) return 0;
  // Just one line feed goes, so blank lines before it stay.
  if (text.back() == '\n') text.pop_back();  // the message ends the last line
  warn(DebugMessage::Listing, {text});
  return 0;
}
