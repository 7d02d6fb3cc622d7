#include "debug/line_editor.hpp"

#include <cstdlib>
#include <dlfcn.h>

#include "console/output.hpp"

namespace {

template <class Pointer>
Pointer symbol(void* library, const char* name) {
  return reinterpret_cast<Pointer>(::dlsym(library, name));
}

}  // namespace

LineEditor::LineEditor(std::FILE* terminal) : terminal_(terminal) {
  // Loaded for the rest of the process: what the library holds stays its own.
  void* library = ::dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  readline_ = symbol<char* (*)(const char*)>(library, "readline");
  add_history_ = symbol<int (*)(const char*)>(library, "add_history");
  auto* in = symbol<std::FILE**>(library, "rl_instream");
  auto* out = symbol<std::FILE**>(library, "rl_outstream");
  auto* catch_signals = symbol<int*>(library, "rl_catch_signals");
  if (readline_ == nullptr || add_history_ == nullptr || in == nullptr || out == nullptr ||
      catch_signals == nullptr) {
    readline_ = nullptr;
    return;
  }
  // Ctrl-C belongs to the debugger (it stops the program), and so does the prompt's
  // stream: standard output is the program's.
  *catch_signals = 0;
  *in = terminal_;
  *out = stderr;
}

std::optional<std::string> LineEditor::read(const std::string& prompt) {
  if (readline_ != nullptr) {
    char* typed = readline_(prompt.c_str());
    if (typed == nullptr) return std::nullopt;
    std::string line(typed);
    std::free(typed);
    if (!line.empty()) add_history_(line.c_str());
    return line;
  }
  write_to_standard_error(prompt);
  return read_line(terminal_);
}

std::optional<std::string> read_line(std::FILE* file) {
  std::string line;
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return std::nullopt;
  return line;
}
