#include "interpreter/interpreter.hpp"

#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

Interpreter::Interpreter(const std::string& program_path, TranslationOptions options,
                         EngineOptions engine)
    : functions(read_functions(read_program_file(program_path))),
      function_index_(index_functions(functions)),
      options_(options),
      translated_(functions.size()),
      engine_(engine) {
  if (engine.engine != Engine::Interpret) {
    tier_ =
        std::make_unique<TierLink>(functions.size(), engine, TierTarget{this, call_stack.cursor()},
                                   [this](std::uint32_t function) -> const TranslatedFunction& {
                                     return translate_once(function);
                                   });
  }
}

std::vector<CompiledBatch> Interpreter::tier_statistics() const {
  return tier_ == nullptr ? std::vector<CompiledBatch>{} : tier_->statistics();
}

NativeCode Interpreter::compiled_main(std::uint32_t main) {
  if (engine_.engine != Engine::Compile) return nullptr;
  std::string failure;
  if (!tier_->compile_now(main, failure)) fail(Message::TierUnavailable, {failure});
  return tier_->native(main);
}

bool Interpreter::is_immediate(std::string_view operand) {
  for (char c : operand) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

const TranslatedFunction& Interpreter::translate_function(std::uint32_t function) {
  translated_[function] = std::make_unique<TranslatedFunction>(
      translate(functions[function], function_index_, options_));
  return *translated_[function];
}

void Interpreter::interpret() {
  NoObserver none;
  interpret(none);
}
