#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tacit/tacit.hpp"

// What runs a program on one input after another: the library's Program in tacit-test,
// a stand-in in the unit tests. Runs may go on at once on several threads.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  virtual tacit::RunResult run(std::string_view input, const tacit::Limits& limits) const = 0;
};

// Makes the runner of a program's text; `name` is how reports name the file.
class RunnerMaker {
 public:
  virtual ~RunnerMaker() = default;
  virtual std::unique_ptr<const ProgramRunner> make(std::string_view text,
                                                    const std::string& name) const = 0;
};
