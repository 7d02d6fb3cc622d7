#pragma once

#include "console/input.hpp"
#include "console/messages.hpp"
#include "console/output.hpp"

// While it lives, this thread's run reads `input`, writes to `output` and `errors`, and a
// report that would end the process calls `ending` instead, which throws: a run inside
// another program gives control back to it. What was in place before comes back after.
class RunConsole {
 public:
  RunConsole(Output& output, Output& errors, Input& input, FatalReportHook ending)
      : output_(replace_standard_output(&output)),
        errors_(replace_standard_error(&errors)),
        input_(replace_standard_input(&input)),
        ending_(set_thread_fatal_report_hook(ending)) {}
  RunConsole(const RunConsole&) = delete;
  RunConsole& operator=(const RunConsole&) = delete;
  ~RunConsole() {
    set_thread_fatal_report_hook(ending_);
    replace_standard_input(input_);
    replace_standard_error(errors_);
    replace_standard_output(output_);
  }

 private:
  Output* output_;
  Output* errors_;
  Input* input_;
  FatalReportHook ending_;
};
