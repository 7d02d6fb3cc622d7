#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.hpp"

// The warnings of --check, gathered from several passes over the program and written in
// the order of the lines they are about. Their messages start with the file and the line.
class Findings {
 public:
  // `args` are what the message takes after the file and the line: four at most.
  void add(std::size_t line, Message message, std::initializer_list<std::string_view> args = {});

  struct Finding {
    std::size_t line;
    Message message;
    std::array<std::string, 4> args;
  };

  bool empty() const { return findings_.empty(); }
  const std::vector<Finding>& all() const { return findings_; }
  void write(std::string_view path);

 private:
  std::vector<Finding> findings_;
};
