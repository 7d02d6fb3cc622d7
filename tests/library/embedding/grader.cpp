#include <tacit/tacit.hpp>

#include <iostream>

// grader PROGRAM INPUT EXPECTED: passes when the program, given INPUT, writes EXPECTED.
int main(int argc, char** argv) {
  if (argc != 4) return 2;
  tacit::Program program = tacit::Program::from_file(argv[1]);
  tacit::RunResult run = program.run(argv[2], {.statements = 10'000'000});
  bool pass = run.output == argv[3];
  std::cout << (pass ? "pass" : "fail") << ", status " << run.status << ", " << run.statements
            << " statements" << (run.message ? ": " + *run.message : "") << '\n';
  return pass ? 0 : 1;
}
