/*
 * Lets `>>` read a function block from a standard stream by giving the stream the interface that
 * read_function expects.
 */
#include "program/function_reader.hpp"

#include <limits>
#include <string>

namespace {

class StreamSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}

  std::string read_word() {
    std::string word;
    in_ >> word;
    return word;
  }
  void discard_line() { in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }
  std::string read_line() {
    std::string line;
    std::getline(in_, line);
    return line;
  }
  // Tests fail, not eof: a last line without a line feed sets eof although it was read.
  bool failed() const { return in_.fail(); }
  // With this constant, Function::line stays 0 even for a real block.
  static std::size_t line() { return 0; }
  static std::size_t body_lines() { return 0; }

 private:
  std::istream& in_;
};

}  // namespace

std::istream& operator>>(std::istream& in, Function& function) {
  StreamSource source(in);
  read_function(source, function);
  return in;
}
