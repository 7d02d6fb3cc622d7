#include "debug/debug_options.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "console/messages.hpp"

#ifndef TACIT_VERSION
#error "the build defines TACIT_VERSION"
#endif

namespace {

std::uint64_t step_limit(std::string_view text) {
  std::uint64_t limit = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    fail(Message::InvalidStepLimit, {text});
  }
  return limit;
}

// The arguments of one command line, read one after the other.
class Arguments {
 public:
  Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}

  bool done() const { return next_ >= argc_; }
  std::string_view peek() const { return argv_[next_]; }
  std::string_view take() { return argv_[next_++]; }

  // The value of `option`: what follows "=" in `argument`, or else the next argument.
  std::string_view value(std::string_view option, std::string_view argument) {
    if (argument.size() > option.size()) return argument.substr(option.size() + 1);
    if (done()) fail(Message::MissingOptionValue, {option});
    return take();
  }

 private:
  int argc_;
  char** argv_;
  int next_ = 1;
};

// Whether `argument` is `option`, alone or followed by "=VALUE".
bool names_option_with_value(std::string_view argument, std::string_view option) {
  return argument.starts_with(option) &&
         (argument.size() == option.size() || argument[option.size()] == '=');
}

[[noreturn]] void answer(Message message, std::initializer_list<std::string_view> args = {}) {
  warn(message, args);
  std::exit(0);
}

}  // namespace

DebugOptions parse_debug_options(int argc, char** argv) {
  DebugOptions options;
  Arguments arguments(argc, argv);
  // A lone "-" is no option: it names a file, as every other argument not starting with "-".
  while (!arguments.done() && arguments.peek().starts_with('-') && arguments.peek() != "-") {
    std::string_view argument = arguments.take();
    if (argument == "--") break;
    if (argument == "-h" || argument == "--help") answer(Message::DebugHelp);
    if (argument == "--version") answer(Message::DebugVersion, {TACIT_VERSION});
    if (argument == "--check") {
      options.check = true;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--stats") {
      options.stats = true;
    } else if (argument == "--where") {
      options.where = true;
    } else if (names_option_with_value(argument, "--profile")) {
      options.profile = std::string(arguments.value("--profile", argument));
    } else if (names_option_with_value(argument, "--max-steps")) {
      options.step_limit = step_limit(arguments.value("--max-steps", argument));
    } else {
      fail(Message::UnknownOption, {argument});
    }
  }
  if (arguments.done()) fail(Message::DebugUsage);
  options.program = arguments.take();
  return options;
}
