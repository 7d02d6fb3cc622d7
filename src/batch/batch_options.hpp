#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "batch/shard.hpp"
#include "tacit/tacit.hpp"

// tacit-test's command line.
struct BatchOptions {
  std::filesystem::path program;  // PROGRAM, or with --programs the folder of programs
  bool graded = false;            // --programs DIR
  std::filesystem::path cases;    // CASES-DIR
  // --timeout (10 s unless given), --max-statements, --max-output (unless given, each case
  // has its own: see output_cap_for), --max-memory (1 GiB unless given)
  tacit::Limits limits;
  unsigned threads = 1;  // -j, all processors unless given
  std::optional<Shard> shard;
  std::optional<std::filesystem::path> junit;
  std::optional<std::filesystem::path> json;
  bool tap = false;
};

// What the command line asks for: a batch to run, or an answer to write and the status to
// end with (--help and --version on standard output with 0, a usage error on standard
// error with 2).
struct CommandLineAnswer {
  std::string text;
  int status = 0;
};

std::variant<BatchOptions, CommandLineAnswer> parse_batch_options(int argc,
                                                                  const char* const* argv);
