#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tacit/tacit.hpp"

namespace {

// Reads n, writes n!, and divides by zero when n is 13: runs that end normally and runs
// that end with a report, side by side.
constexpr std::string_view factorial_or_fault = R"(func main
. n
. result
. thirteen
.< n
== thirteen, n, 13
?:= fault, thirteen
param n
call factorial, result
.> result
ret
: fault
/ result, n, 0
endfunc
func factorial
. small
. smaller
. below
. product
<= small, $0, 1
?:= base, small
- smaller, $0, 1
param smaller
call factorial, below
* product, $0, below
ret product
: base
ret 1
endfunc
)";

TEST(ParallelRuns, GiveWhatEachGivesAlone) {
  const tacit::Program shared = tacit::Program::from_text(factorial_or_fault);
  constexpr int inputs = 20;
  std::vector<tacit::RunResult> alone;
  for (int n = 0; n < inputs; ++n) alone.push_back(shared.run(std::to_string(n)));
  ASSERT_EQ(alone[5].output, "120\n");
  ASSERT_EQ(alone[13].status, 1);
  ASSERT_EQ(alone[13].message, "Division by zero.");

  constexpr int threads = 8;
  constexpr int rounds = 100;
  std::vector<int> mismatches(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      // Half the threads share one program, the others each load their own.
      const tacit::Program own = tacit::Program::from_text(factorial_or_fault);
      const tacit::Program& program = t % 2 == 0 ? shared : own;
      for (int round = 0; round < rounds; ++round) {
        const int n = (round + t) % inputs;
        const tacit::RunResult result = program.run(std::to_string(n));
        const tacit::RunResult& want = alone[n];
        if (result.output != want.output || result.status != want.status ||
            result.message != want.message || result.statements != want.statements ||
            result.deepest != want.deepest) {
          ++mismatches[t];
        }
      }
      // A limit on one thread leaves the others' runs alone.
      if (program.run("20", {.statements = 10}).limit != tacit::Limit::Statements) {
        ++mismatches[t];
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(mismatches, std::vector<int>(threads, 0));
}

}  // namespace
