#pragma once

// A thread for the compiler with a stack of its own size: LLVM recurses deeply, and a
// thread's stack is otherwise what ulimit -s gives the process, as little as 64 KiB.
#include <functional>
#include <pthread.h>
#include <string>

class CompilerThread {
 public:
  CompilerThread() = default;
  CompilerThread(const CompilerThread&) = delete;
  CompilerThread& operator=(const CompilerThread&) = delete;
  ~CompilerThread() { join(); }

  // Starts `body`; false, with the reason in `failure`, when no thread can be had (a
  // limit of processes, no address space for its stack).
  bool start(std::function<void()> body, std::string& failure);
  bool running() const { return running_; }
  // Waits for the body to end.
  void join();

  // Runs `body` to its end on such a thread, or right here when none can be had.
  static void run(std::function<void()> body);

 private:
  pthread_t thread_{};
  bool running_ = false;
};
