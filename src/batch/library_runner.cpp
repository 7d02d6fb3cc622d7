/*
 * Adapts the library's Program to the ProgramRunner interface: make loads the text once, and the
 * runner it returns owns that Program and hands each run straight to it.
 */
#include "batch/library_runner.hpp"

namespace {

class LibraryRunner : public ProgramRunner {
 public:
  explicit LibraryRunner(tacit::Program program) : program_(std::move(program)) {}
  tacit::RunResult run(std::string_view input, const tacit::Limits& limits) const override {
    return program_.run(input, limits);
  }

 private:
  tacit::Program program_;
};

}  // namespace

std::unique_ptr<const ProgramRunner> LibraryRunnerMaker::make(std::string_view text,
                                                              const std::string& name) const {
  return std::make_unique<LibraryRunner>(tacit::Program::from_text(text, name));
}
