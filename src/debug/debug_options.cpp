#include "debug/debug_options.hpp"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "check/near_name.hpp"
#include "console/messages.hpp"
#include "debug/debug_messages.hpp"
#include "interpreter/tier_module.hpp"

#ifndef TACIT_VERSION
#error "the build defines TACIT_VERSION"
#endif

namespace {

// A whole number, the value of `option`; `invalid` says what it counts.
template <class Number>
Number whole_number(std::string_view option, std::string_view text,
                    DebugMessage invalid = DebugMessage::InvalidStatementCount) {
  Number count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    fail(invalid, {option, text});
  }
  return count;
}

// "f,g" names f and g.
std::vector<std::string> function_names(std::string_view list) {
  std::vector<std::string> names;
  while (true) {
    std::size_t comma = list.find(',');
    names.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 1);
  }
}

Engine engine(std::string_view text) {
  if (text == "interpret") return Engine::Interpret;
  if (text == "compile") return Engine::Compile;
  if (text == "auto") return Engine::Auto;
  if (text == "baseline") return Engine::Baseline;
  fail(DebugMessage::UnknownEngine, {text});
}

ListingKind listing_kind(std::string_view text) {
  if (text.empty()) return ListingKind::Code;
  if (text == "ir") return ListingKind::Ir;
  fail(DebugMessage::UnknownListing, {text});
}

// The kind NAME of the warning option `prefix`NAME, or the end of the command line with a
// hint to a near name.
CheckKind named_kind(std::string_view prefix, std::string_view name,
                     std::initializer_list<std::string_view> also = {}) {
  if (std::optional<CheckKind> kind = find_check_kind(name)) return *kind;
  std::vector<std::string_view> candidates(also);
  for (CheckKind kind : check_kinds()) candidates.push_back(check_kind_name(kind));
  std::string option = std::string(prefix).append(name);
  if (std::optional<std::string_view> near = near_name(name, candidates)) {
    fail(DebugMessage::UnknownWarningNameNear, {option, std::string(prefix).append(*near)});
  }
  fail(DebugMessage::UnknownWarningName, {option});
}

// -WNAME, -Wno-NAME, -Werror[=NAME], -Wno-error[=NAME] and -Wall, later ones over earlier
// ones.
void warning_option(DebugOptions& options, std::string_view suffix) {
  CheckSettings& settings = options.check_settings;
  if (suffix == "all") return;  // every kind is on unless silenced
  if (suffix == "error" || suffix == "no-error") {
    settings.warnings_are_errors = suffix == "error";
  } else if (suffix.starts_with("error=")) {
    CheckKind kind = named_kind("-Werror=", suffix.substr(6));
    std::erase(settings.silenced, kind);
    std::erase(settings.kept_warnings, kind);
    settings.made_errors.push_back(kind);
  } else if (suffix.starts_with("no-error=")) {
    CheckKind kind = named_kind("-Wno-error=", suffix.substr(9));
    std::erase(settings.made_errors, kind);
    settings.kept_warnings.push_back(kind);
  } else if (suffix.starts_with("no-")) {
    CheckKind kind = named_kind("-Wno-", suffix.substr(3), {"error"});
    std::erase(settings.made_errors, kind);
    settings.silenced.push_back(kind);
  } else {
    std::erase(settings.silenced, named_kind("-W", suffix, {"all", "error"}));
  }
}

// The kind names for --help, as words filling its lines of options' texts.
std::string kind_names_for_help() {
  constexpr std::size_t indent = 19, width = 80;
  std::string text;
  std::size_t column = indent;
  for (CheckKind kind : check_kinds()) {
    std::string_view name = check_kind_name(kind);
    bool last = kind == check_kinds().back();
    std::size_t size = name.size() + (last ? 0 : 1);
    if (!text.empty()) {
      if (column + 1 + size > width) {
        text.append("\n").append(indent, ' ');
        column = indent;
      } else {
        text += ' ';
        ++column;
      }
    }
    text.append(name).append(last ? "" : ",");
    column += size;
  }
  return text;
}

// What --version says of the tier: the module a run would load, or why it has none.
std::string tier_version_text() {
#ifdef TACIT_HAS_TIER
  return availability_text(load_tier(nullptr).availability);
#else
  return "not built";
#endif
}

// What --version says of the baseline tier, which is part of the executable or not.
#ifdef TACIT_HAS_BASELINE
constexpr std::string_view baseline_version_text = "built";
#else
constexpr std::string_view baseline_version_text = "not built";
#endif

[[noreturn]] void answer(DebugMessage message, std::initializer_list<std::string_view> args = {}) {
  warn(message, args);
  std::exit(0);
}

enum class Takes : std::uint8_t {
  Nothing,
  Value,     // "--name VALUE" or "--name=VALUE"; for a short name "-n VALUE" or "-nVALUE"
  Suffix,    // the rest of the argument after the name, which is a prefix ("-WNAME")
  Optional,  // "--name" alone, or "--name=VALUE"
};

struct OptionRow {
  std::string_view name;
  Takes takes;
  void (*apply)(DebugOptions& options, std::string_view value);
};

// One row a spelling; a new option is a new row. (Kept as written: clang-format 14 breaks
// an initializer list of lambdas apart.)
// clang-format off
constexpr auto option_table = std::to_array<OptionRow>({
    {"--check", Takes::Nothing, [](DebugOptions& o, std::string_view) { o.check = true; }},
    {"-W", Takes::Suffix, warning_option},
    {"-w", Takes::Nothing,
     [](DebugOptions& o, std::string_view) { o.check_settings.warnings_shown = false; }},
    {"--werror", Takes::Nothing,
     [](DebugOptions& o, std::string_view) { o.check_settings.warnings_are_errors = true; }},
    {"--listing", Takes::Optional,
     [](DebugOptions& o, std::string_view value) { o.listing = listing_kind(value); }},
    {"--trace", Takes::Optional,
     [](DebugOptions& o, std::string_view value) {
       o.trace = true;
       if (!value.empty()) o.trace_functions = function_names(value);
     }},
    {"--trace-last", Takes::Value,
     [](DebugOptions& o, std::string_view value) {
       o.trace_last = whole_number<std::uint64_t>("--trace-last", value);
     }},
    {"--stats", Takes::Nothing, [](DebugOptions& o, std::string_view) { o.stats = true; }},
    {"--where", Takes::Nothing, [](DebugOptions& o, std::string_view) { o.where = true; }},
    {"--profile", Takes::Value,
     [](DebugOptions& o, std::string_view value) { o.profile = std::string(value); }},
    {"--annotate", Takes::Value,
     [](DebugOptions& o, std::string_view value) { o.annotate = std::string(value); }},
    {"--max-steps", Takes::Value,
     [](DebugOptions& o, std::string_view value) {
       o.step_limit = whole_number<std::uint64_t>("--max-steps", value);
     }},
    {"--max-depth", Takes::Value,
     [](DebugOptions& o, std::string_view value) {
       o.depth_limit =
           whole_number<std::size_t>("--max-depth", value, DebugMessage::InvalidDepthLimit);
     }},
    {"--break", Takes::Value,
     [](DebugOptions& o, std::string_view value) { o.breakpoints.emplace_back(value); }},
    {"-i", Takes::Nothing, [](DebugOptions& o, std::string_view) { o.interactive = true; }},
    {"--interactive", Takes::Nothing,
     [](DebugOptions& o, std::string_view) { o.interactive = true; }},
    {"-x", Takes::Value,
     [](DebugOptions& o, std::string_view value) { o.command_file = std::string(value); }},
    {"--engine", Takes::Value,
     [](DebugOptions& o, std::string_view value) {
       o.engine.engine = engine(value);
       o.engine_named = value;
     }},
    {"--compile-threshold", Takes::Value,
     [](DebugOptions& o, std::string_view value) {
       o.compile_threshold_given = true;
       o.engine.compile_threshold = whole_number<std::uint32_t>(
           "--compile-threshold", value, DebugMessage::InvalidCompileThreshold);
     }},
    {"-h", Takes::Nothing, [](DebugOptions&, std::string_view) { answer(DebugMessage::Help, {kind_names_for_help()}); }},
    {"--help", Takes::Nothing,
     [](DebugOptions&, std::string_view) { answer(DebugMessage::Help, {kind_names_for_help()}); }},
    {"--version", Takes::Nothing,
     [](DebugOptions&, std::string_view) {
       answer(DebugMessage::Version, {TACIT_VERSION, tier_version_text(), baseline_version_text});
     }},
});
// clang-format on

bool is_long(std::string_view name) { return name.starts_with("--"); }

// The row `argument` names, and where its value starts within it when it holds one.
struct Match {
  const OptionRow* row = nullptr;
  std::size_t value_at = 0;  // 0: no value in the argument itself
};

Match match(std::string_view argument) {
  for (const OptionRow& row : option_table) {
    if (!argument.starts_with(row.name)) continue;
    std::size_t after = row.name.size();
    if (argument.size() == after) return {&row, 0};
    if (row.takes == Takes::Suffix) return {&row, after};
    if (row.takes == Takes::Nothing) continue;
    if (is_long(row.name) && argument[after] == '=') return {&row, after + 1};
    if (row.takes == Takes::Optional) continue;
    if (!is_long(row.name)) return {&row, after};
  }
  return {};
}

}  // namespace

DebugOptions parse_debug_options(int argc, char** argv) {
  DebugOptions options;
  // Options and operands may come in any order, as GNU getopt permutes them; "--" ends
  // the options, and a lone "-" is an operand.
  std::vector<std::string_view> operands;
  for (int next = 1; next < argc; ++next) {
    std::string_view argument = argv[next];
    if (argument == "--") {
      operands.insert(operands.end(), argv + next + 1, argv + argc);
      break;
    }
    if (!argument.starts_with('-') || argument == "-") {
      operands.push_back(argument);
      continue;
    }
    Match found = match(argument);
    if (found.row == nullptr) fail(DebugMessage::UnknownOption, {argument});
    std::string_view value;
    if (found.value_at != 0) {
      value = argument.substr(found.value_at);
    } else if (found.row->takes == Takes::Value || found.row->takes == Takes::Suffix) {
      if (found.row->takes == Takes::Suffix || next + 1 == argc) {
        fail(DebugMessage::MissingOptionValue, {found.row->name});
      }
      value = argv[++next];
    }
    found.row->apply(options, value);
  }
  // A threshold asks for tiering: it chooses auto, and contradicts another engine named.
  if (options.compile_threshold_given) {
    if (options.engine_named.empty()) options.engine.engine = Engine::Auto;
    if (options.engine.engine != Engine::Auto) {
      fail(DebugMessage::CompileThresholdWithoutAuto, {options.engine_named});
    }
  }
  if (operands.empty()) fail(DebugMessage::Usage);
  // Like tacit, tacit-debug ignores what follows the program file, but for --check.
  options.program = std::string(operands.front());
  if (options.check) options.check_files.assign(operands.begin(), operands.end());
  return options;
}
