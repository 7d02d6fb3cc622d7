/*
 * Turns argv into either a filled BatchOptions or a CommandLineAnswer with the text to write and
 * the exit status. One table drives both the help text and the parse loop: a row names the option,
 * and its function converts the value and stores it. Defaults go in before the loop, so a given
 * option overwrites them and a repeated one overwrites its earlier value. Operands are only
 * collected during the loop and are counted after it, since --programs changes how many are
 * wanted.
 */
#include "batch/batch_options.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <thread>

#ifndef TACIT_VERSION
#error "the build defines TACIT_VERSION"
#endif

namespace {

constexpr std::string_view usage =
    "usage: tacit-test [OPTIONS] PROGRAM CASES-DIR\n"
    "       tacit-test [OPTIONS] --programs DIR CASES-DIR\n";

// A run that loops forever must end without being asked to, and runs side by side must
// not take more memory than the machine has.
constexpr double default_timeout_seconds = 10;
// The help text of --max-memory spells this out as 1073741824, so the two must change together.
constexpr std::uint64_t default_memory_bytes = std::uint64_t{1} << 30;

// Takes the option's value into the options; false when the value is not one it takes.
using Apply = bool (*)(BatchOptions&, std::string_view value);

// One row per option: --help lists them in this order, and the parser reads them from
// here. An option without an argument name takes no value.
struct OptionRow {
  std::string_view name;
  std::string_view argument;
  // Rows whose function accepts every value leave this empty, as it is read only after a refusal.
  std::string_view takes;  // what a value must be, for the refusal of another
  std::string_view help;   // lines of the help text, '\n' between them
  // A plain function pointer: lambdas without captures convert to it, which lets the table be
  // constexpr.
  Apply apply;
};

// The whole text must be a number: from_chars stops at the first character it can't use, so "12x"
// is caught by comparing its end with the text's. It skips no blanks and takes no '+', and with an
// unsigned Number no '-' either. A number too large for the type comes back as an error, not as a
// wrapped value.
template <typename Number>
std::optional<Number> whole_number(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Zero is accepted here, unlike in take_timeout and take_threads. A refused value leaves the limit
// empty, which does no harm because the parser then drops the options and returns a usage error.
bool take_number(std::optional<std::uint64_t>& limit, std::string_view value) {
  limit = whole_number<std::uint64_t>(value);
  return limit.has_value();
}

// Takes fractions and exponents, so "0.5" and "1e-3" both work.
bool take_timeout(BatchOptions& options, std::string_view value) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // Beyond some 292 years the nanoseconds of the limit would not fit.
  constexpr double longest = 9e9;
  // from_chars also reads "inf" and "nan". A NaN would slip through both range comparisons, which
  // are false for it, so the isfinite test is what stops it.
  if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
      !std::isfinite(seconds) || seconds <= 0 || seconds > longest) {
    return false;
  }
  // 0.5 becomes 500000000 ns. The largest accepted value gives 9e18, just under the 64-bit maximum
  // of about 9.22e18, so llround can't overflow.
  options.limits.wall_time = std::chrono::nanoseconds(std::llround(seconds * 1e9));
  return true;
}

bool take_threads(BatchOptions& options, std::string_view value) {
  const auto threads = whole_number<unsigned>(value);
  if (!threads || *threads == 0) return false;
  options.threads = *threads;
  return true;
}

// The --shard row has the number written into its text, so a change of Shard::max_count has to
// stop the build until that text follows.
static_assert(Shard::max_count == 1'000'000, "--shard's refusal names the largest count");

// The array's size is deduced, so a new row is enough to make an option both parsed and listed.
// The options that end parsing or carry no setting (-h, --version, --) are not rows; the parser
// tests for them by hand, and help_text adds them by hand.
constexpr std::array options_table = {
    OptionRow{"--programs", "DIR", "",
              "run every program of DIR (NAME.tac, FOLDER/program.tac) on\n"
              "the cases and write a grade table, a row per program",
              [](BatchOptions& options, std::string_view value) {
                // Besides storing the folder, this flag lowers the number of operands the parser
                // expects from two to one.
                options.graded = true;
                options.program = value;
                return true;
              }},
    OptionRow{"--timeout", "SECONDS", "seconds above 0",
              "end a run after SECONDS of wall time, fractions allowed (10)", take_timeout},
    OptionRow{"--max-statements", "N", "a whole number", "end a run after N statements",
              [](BatchOptions& options, std::string_view value) {
                return take_number(options.limits.statements, value);
              }},
    OptionRow{"--max-output", "BYTES", "a number of bytes",
              "end a run that writes more than BYTES bytes (16 MiB, or twice\n"
              "the case's NAME.out if that is more)",
              [](BatchOptions& options, std::string_view value) {
                // Once this is set, run_batch uses it for every case in place of the cap from
                // output_cap_for.
                return take_number(options.limits.output_bytes, value);
              }},
    OptionRow{"--max-memory", "BYTES", "a number of bytes",
              "end a run that holds more than BYTES bytes of vectors and frames\n"
              "at once (1073741824)",
              [](BatchOptions& options, std::string_view value) {
                return take_number(options.limits.memory_bytes, value);
              }},
    OptionRow{"-j", "N", "a number of runs above 0",
              "run N cases at once (as many as there are processors)", take_threads},
    OptionRow{"--shard", "K/N", "K/N, 1 <= K <= N <= 1000000",
              "run only the K-th of N slices of the sorted cases (of the\n"
              "programs, with --programs)",
              [](BatchOptions& options, std::string_view value) {
                options.shard = Shard::parse(value);
                return options.shard.has_value();
              }},
    OptionRow{"--junit", "FILE", "", "write the results to FILE as JUnit XML",
              [](BatchOptions& options, std::string_view value) {
                options.junit = value;
                return true;
              }},
    OptionRow{"--json", "FILE", "", "write the results to FILE as JSON lines, an object per case",
              [](BatchOptions& options, std::string_view value) {
                options.json = value;
                return true;
              }},
    OptionRow{"--tap", "", "", "write TAP to standard output in place of the report",
              [](BatchOptions& options, std::string_view) {
                options.tap = true;
                return true;
              }},
};

std::string help_text() {
  // A head too long for its column stands on a line of its own, as tacit-debug's do.
  constexpr std::size_t description_column = 19;
  std::string text(usage);
  text +=
      "Runs PROGRAM on every case of CASES-DIR: NAME.in is its input, NAME.out the\n"
      "output it must write and NAME.status, where present, its exit status (else 0).\n"
      "Writes a line per failing case with its first difference, then a summary;\n"
      "exits with 0 when every case passed, 1 when some failed, 2 for bad usage.\n"
      "\nOptions:\n";
  // Writes one entry: the head in the left column, the help lines beside it. With its indent,
  // "--programs DIR" is 16 wide and leaves the two blanks wanted before column 19, so it shares a
  // line with its help. "--timeout SECONDS" comes to 19, so it gets a line to itself and its help
  // starts on the next.
  const auto add = [&](std::string head, std::string_view help) {
    head.insert(0, "  ");
    if (head.size() + 2 > description_column) {
      text += head + "\n";
      head.clear();
    }
    // Only the first pass can still have a head; later ones pad an empty string to the column. At
    // the last line find returns npos, min turns that into the size, and begin then moves one past
    // it, which ends the loop.
    for (std::size_t begin = 0; begin <= help.size();) {
      const std::size_t end = std::min(help.find('\n', begin), help.size());
      head.resize(description_column, ' ');
      text += head + std::string(help.substr(begin, end - begin)) + "\n";
      head.clear();
      begin = end + 1;
    }
  };
  for (const OptionRow& row : options_table) {
    std::string head(row.name);
    if (!row.argument.empty()) head.append(" ").append(row.argument);
    add(std::move(head), row.help);
  }
  add("-h, --help", "write this help and exit");
  add("--version", "write the version and exit");
  add("--", "end of options: every later argument is an operand");
  return text;
}

CommandLineAnswer usage_error(const std::string& complaint) {
  return {"tacit-test: " + complaint + " (see tacit-test --help)\n", 2};
}

}  // namespace

std::variant<BatchOptions, CommandLineAnswer> parse_batch_options(int argc,
                                                                  const char* const* argv) {
  BatchOptions options;
  options.limits.wall_time =
      std::chrono::nanoseconds(static_cast<std::int64_t>(default_timeout_seconds * 1'000'000'000));
  options.limits.memory_bytes = default_memory_bytes;
  // hardware_concurrency may return 0 when the count is unknown, and at least one thread is
  // needed.
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string_view> operands;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // A lone "-" and an empty word count as operands, and after "--" so does everything else. This
    // is how a path that starts with '-' can be given.
    if (options_ended || word.size() < 2 || word[0] != '-') {
      operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    // Answers at once, so later words are not looked at; a mistake in an earlier word has already
    // been returned as a usage error.
    if (word == "-h" || word == "--help") return CommandLineAnswer{help_text(), 0};
    if (word == "--version") return CommandLineAnswer{"tacit-test " TACIT_VERSION "\n", 0};
    // --name VALUE, --name=VALUE, and for the short -j, -jN.
    const OptionRow* row = nullptr;
    std::optional<std::string_view> value;
    // "--timeout=5" leaves the rest "=5" and so the value "5". "-j8" leaves "8", which is taken
    // whole because the name has two characters and the row takes an argument. "--timeouts" leaves
    // "s", fits neither form and ends as an unknown option.
    for (const OptionRow& candidate : options_table) {
      if (word == candidate.name) {
        row = &candidate;
      } else if (word.starts_with(candidate.name)) {
        const std::string_view rest = word.substr(candidate.name.size());
        if (rest.starts_with('=')) {
          row = &candidate;
          value = rest.substr(1);
        } else if (candidate.name.size() == 2 && !candidate.argument.empty()) {
          row = &candidate;
          value = rest;
        }
      }
      if (row) break;
    }
    if (!row) return usage_error("unknown option " + std::string(word));
    // The test is on whether a value was given, not on its text, so "--tap=" is refused like
    // "--tap=1".
    if (row->argument.empty() && value) {
      return usage_error(std::string(row->name) + " takes no value");
    }
    // "--junit=" already has a value, though an empty one, and so does not take the next word.
    if (!row->argument.empty() && !value) {
      if (i + 1 == argc) {
        return usage_error(std::string(row->name) + " takes " + std::string(row->argument));
      }
      // The next word is taken whatever it looks like: in "--junit --tap" the file is named
      // "--tap". The increment keeps the loop from reading that word again.
      value = argv[++i];
    }
    if (!row->apply(options, value.value_or(""))) {
      return usage_error(std::string(row->name) + " takes " + std::string(row->takes) + ", not '" +
                         std::string(value.value_or("")) + "'");
    }
  }
  const std::size_t wanted = options.graded ? 1 : 2;
  if (operands.size() != wanted) return CommandLineAnswer{std::string(usage), 2};
  // With --programs there is a single operand, the cases folder, and program already holds the
  // folder that option gave; assigning here would overwrite it.
  if (!options.graded) options.program = operands.front();
  options.cases = operands.back();
  return options;
}
