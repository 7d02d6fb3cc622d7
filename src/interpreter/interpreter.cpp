#include "interpreter/interpreter.hpp"

#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

Interpreter::Interpreter(const std::string& program_path, TranslationOptions options)
    : functions(read_functions(read_program_file(program_path))),
      function_index_(index_functions(functions)),
      options_(options),
      translated_(functions.size()) {}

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
