#include <tacit/tacit.hpp>

#include <chrono>
#include <iostream>

// grader PROGRAM INPUT EXPECTED: passes when the program, given INPUT, writes EXPECTED.
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const tacit::Program program = tacit::Program::from_file(argv[1]);
  const tacit::RunResult run = program.run(argv[2], {.wall_time = std::chrono::seconds(1)});
  std::cout << (run.output == argv[3] ? "pass" : "fail") << ", status " << run.status << ", "
            << run.statements << " statements" << (run.message ? ": " + *run.message : "") << '\n';
  return run.output == argv[3] ? 0 : 1;
}
