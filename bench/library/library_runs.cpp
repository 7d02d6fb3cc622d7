// Not a test: how long runs through libtacit take.
//   library_runs PROGRAM INPUT RUNS THREADS [SECONDS]
// runs PROGRAM RUNS times on INPUT, spread over THREADS threads, each run under a time
// limit of SECONDS when given, and writes how long all took, the slowest run, and how
// the first run ended.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tacit/tacit.hpp"

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: library_runs PROGRAM INPUT RUNS THREADS [SECONDS]\n");
    return 2;
  }
  const tacit::Program program = tacit::Program::from_file(argv[1]);
  const std::string input = argv[2];
  const long runs = std::atol(argv[3]);
  const int threads = std::max(1, std::atoi(argv[4]));
  tacit::Limits limits;
  if (argc == 6) {
    limits.wall_time = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(std::atof(argv[5])));
  }
  using clock = std::chrono::steady_clock;
  std::atomic<long> next{0};
  std::vector<clock::duration> slowest(threads, clock::duration::zero());
  std::vector<tacit::RunResult> first(threads);
  const clock::time_point start = clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (long run = next++; run < runs; run = next++) {
        const clock::time_point began = clock::now();
        tacit::RunResult result = program.run(input, limits);
        slowest[t] = std::max(slowest[t], clock::now() - began);
        if (run == 0) first[t] = std::move(result);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double all = std::chrono::duration<double>(clock::now() - start).count();
  const double worst =
      std::chrono::duration<double>(*std::max_element(slowest.begin(), slowest.end())).count();
  const auto ended = std::find_if(first.begin(), first.end(), [](const tacit::RunResult& r) {
    return !r.output.empty() || r.status != 0;
  });
  const tacit::RunResult& shown = ended != first.end() ? *ended : first[0];
  std::printf("%ld runs on %d threads: %.3f s, %.1f us a run; slowest run %.6f s\n", runs, threads,
              all, all * 1e6 * threads / static_cast<double>(runs), worst);
  std::printf("first run: status %d%s%s\n", shown.status, shown.message ? ", " : "",
              shown.message ? shown.message->c_str() : "");
  return 0;
}
