#include "interpreter/interpreter.hpp"

#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

Interpreter::Interpreter(const std::string& program_path, TranslationOptions options)
    : functions(read_functions(read_program_file(program_path))),
      function_index_(index_functions(functions)),
      options_(options),
      compiled_(functions.size()) {}

bool Interpreter::is_immediate(std::string_view operand) {
  for (char c : operand) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

const CompiledFunction& Interpreter::translate_function(std::uint32_t function) {
  compiled_[function] =
      std::make_unique<CompiledFunction>(translate(functions[function], function_index_, options_));
  return *compiled_[function];
}

void Interpreter::interpret() {
  NoObserver none;
  interpret(none);
}
