#pragma once

// How tacit and libtacit load and run a program, one code path for both, so that both
// give the same output and reports; they differ only in where the console goes and in
// how a report ends the run (see RunConsole).
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/messages.hpp"
#include "interpreter/interpreter.hpp"
#include "program/function.hpp"

using LoadedFunctions = std::shared_ptr<const std::vector<Function>>;

// The functions of a program file, read as tacit reads it: a file that cannot be read is
// reported; the reader's warnings are written.
LoadedFunctions load_program_file(const std::string& path);
// The same for a program's text.
LoadedFunctions load_program_text(std::string_view text);

// What `work` gives; a lack of memory anywhere in it is reported, as every other fault is.
template <class Work>
auto reporting_lack_of_memory(Work work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    fail(Message::OutOfMemory);
  }
}

// Makes the engine for `functions` and runs main with `interpret(engine)`, which runs it
// its own way (tacit plainly, the library watched).
template <class Interpret>
void run_program(LoadedFunctions functions, TranslationOptions translation, EngineOptions engine,
                 Interpret interpret) {
  reporting_lack_of_memory([&] {
    Interpreter interpreter(std::move(functions), translation, engine);
    interpret(interpreter);
  });
}
