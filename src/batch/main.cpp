// tacit-test: a program against a directory of cases, or many programs against one.
#include <exception>
#include <iostream>
#include <new>

#include "batch/batch_command.hpp"
#include "batch/library_runner.hpp"

int main(int argc, char** argv) {
  auto parsed = parse_batch_options(argc, argv);
  if (const auto* answer = std::get_if<CommandLineAnswer>(&parsed)) {
    (answer->status == 0 ? std::cout : std::cerr) << answer->text << std::flush;
    return answer->status;
  }
  try {
    return run_tacit_test(std::get<BatchOptions>(parsed), LibraryRunnerMaker{}, std::cout,
                          std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "tacit-test: out of memory\n";
    return 2;
  } catch (const std::exception& failure) {
    // What no run should throw still ends the batch with a line, not an abort.
    std::cerr << "tacit-test: " << failure.what() << '\n';
    return 2;
  }
}
