#pragma once

#include "batch/program_runner.hpp"

// Programs run by libtacit: each loaded once, then run on every case.
class LibraryRunnerMaker : public RunnerMaker {
 public:
  std::unique_ptr<const ProgramRunner> make(std::string_view text,
                                            const std::string& name) const override;
};
