#include "console/messages.hpp"

#include <array>
#include <cstdlib>

#include "console/output.hpp"

namespace {

enum class Channel : std::uint8_t { Output, Error };

struct Entry {
  std::string_view text;
  Channel channel;
  int exit_status;  // 0: a warning, the run goes on
};

constexpr std::array<Entry, 14> catalogue{{
    {"Unrecognized mnemonic: {}", Channel::Output, 0},
    {"Unsupported statement type.", Channel::Output, 0},
    {"Resolution of argument {} failed.", Channel::Output, 1},
    {"Use of undeclared variable {}", Channel::Output, 1},
    {"Label {} not found.", Channel::Output, 1},
    {"Attempt to call an undefined function {}", Channel::Output, 1},
    {"Index {} out of range for vector {}", Channel::Output, 1},
    {"Invalid size {} for vector {}", Channel::Output, 1},
    {"Division by zero.", Channel::Output, 1},
    {"Division overflow.", Channel::Output, 1},
    {"Out of memory", Channel::Output, 1},
    {"Call stack overflow.", Channel::Output, 1},
    {"Cannot open program file {}: {}", Channel::Output, 1},
    {"usage: tacit PROGRAM-FILE", Channel::Error, 2},
}};
static_assert(catalogue.size() == static_cast<std::size_t>(Message::Usage) + 1);

FatalReportHook fatal_report_hook = nullptr;

const Entry& entry(Message message) { return catalogue[static_cast<std::size_t>(message)]; }

void write(Message message, std::initializer_list<std::string_view> args) {
  std::string line = compose(message, args);
  line += '\n';
  if (entry(message).channel == Channel::Output) {
    standard_output().write_text(line);
  } else {
    write_to_standard_error(line);
  }
}

}  // namespace

std::string compose(Message message, std::initializer_list<std::string_view> args) {
  std::string_view text = entry(message).text;
  std::string result;
  const std::string_view* arg = args.begin();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "{}") == 0 && arg != args.end()) {
      result += *arg++;
      ++at;
    } else {
      result += text[at];
    }
  }
  return result;
}

void warn(Message message, std::initializer_list<std::string_view> args) { write(message, args); }

void set_fatal_report_hook(FatalReportHook hook) { fatal_report_hook = hook; }

void fail(Message message, std::initializer_list<std::string_view> args) {
  write(message, args);
  if (fatal_report_hook != nullptr) fatal_report_hook(entry(message).exit_status);
  // At once and without teardown: a deep call stack would otherwise take long to free.
  std::_Exit(entry(message).exit_status);
}
