#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

// A program file of the test's own, removed after it.
class ProgramFile {
 public:
  explicit ProgramFile(const std::string& text) {
    // ctest runs each test in a process of its own, several at once: the process id
    // keeps their files apart.
    path_ = testing::TempDir() + "program_" + std::to_string(::getpid()) + "_" +
            std::to_string(++count_) + ".tac";
    std::ofstream(path_) << text;
  }
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;
  ~ProgramFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  static inline int count_ = 0;
  std::string path_;
};
