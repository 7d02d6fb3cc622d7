#include "debug/line_editor.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

#include "console/output.hpp"

namespace {

template <class Pointer>
Pointer symbol(void* library, const char* name) {
  return reinterpret_cast<Pointer>(::dlsym(library, name));
}

// The library calls back through plain functions: the one completer of the process, and
// the matches it gave for the word being completed.
using Generator = char* (*)(const char*, int);
LineEditor::Completer completer;
std::vector<std::string> matches;
char** line_buffer = nullptr;
int* completion_over = nullptr;
char** (*completion_matches)(const char*, Generator) = nullptr;

char* next_match(const char* /*word*/, int state) {
  static std::size_t next = 0;
  if (state == 0) next = 0;
  if (next == matches.size()) return nullptr;
  // The library frees what it is given.
  return ::strdup(matches[next++].c_str());
}

char** complete(const char* word, int start, int /*end*/) {
  std::string_view line = *line_buffer != nullptr ? *line_buffer : "";
  matches = completer(
      line.substr(0, std::min<std::size_t>(static_cast<std::size_t>(start), line.size())), word);
  // Nothing else, such as file names, when nothing matches.
  *completion_over = 1;
  return completion_matches(word, next_match);
}

volatile std::sig_atomic_t read_interrupted = 0;

extern "C" void note_read_interrupted(int /*signal*/) { read_interrupted = 1; }

// Ctrl-C while a line is typed ends the read, without a restart, so that the half line
// goes; whatever handled it before is back once the read is over.
class InterruptibleRead {
 public:
  InterruptibleRead() {
    read_interrupted = 0;
    struct sigaction action = {};
    action.sa_handler = note_read_interrupted;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  InterruptibleRead(const InterruptibleRead&) = delete;
  InterruptibleRead& operator=(const InterruptibleRead&) = delete;
  ~InterruptibleRead() { sigaction(SIGINT, &previous_, nullptr); }
  bool interrupted() const { return read_interrupted != 0; }

 private:
  struct sigaction previous_ = {};
};

}  // namespace

LineEditor::LineEditor(std::FILE* terminal) : terminal_(terminal) {
  // Loaded for the rest of the process: what the library holds stays its own.
  void* library = ::dlopen("libedit.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  library_ = library;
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
  for (;;) {
    const InterruptibleRead read;
    std::optional<std::string> line = read_once(prompt);
    if (!read.interrupted()) return line;
    // The line typed so far is dropped, by the library or by the terminal's own Ctrl-C.
    std::clearerr(terminal_);
    write_to_standard_error("\nQuit\n");
  }
}

std::optional<std::string> LineEditor::read_once(const std::string& prompt) {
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

void LineEditor::complete_with(Completer given) {
  if (readline_ == nullptr) return;
  auto* attempt =
      symbol<char** (**)(const char*, int, int)>(library_, "rl_attempted_completion_function");
  line_buffer = symbol<char**>(library_, "rl_line_buffer");
  completion_over = symbol<int*>(library_, "rl_attempted_completion_over");
  completion_matches =
      symbol<char** (*)(const char*, Generator)>(library_, "rl_completion_matches");
  if (attempt == nullptr || line_buffer == nullptr || completion_over == nullptr ||
      completion_matches == nullptr) {
    return;
  }
  completer = std::move(given);
  *attempt = complete;
}

std::optional<std::string> read_line(std::FILE* file) {
  std::string line;
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return std::nullopt;
  return line;
}
