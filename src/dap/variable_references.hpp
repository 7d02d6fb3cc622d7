#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The variablesReference numbers of one stop. Each names what a client may expand: a
// frame's arguments, its scalars, its vectors, or the elements of one vector. They hold
// only while the program stays stopped, as the protocol has it.
class VariableReferences {
 public:
  enum class Kind : std::uint8_t { Arguments, Scalars, Vectors, Elements };
  struct Container {
    Kind kind;
    std::size_t level;   // of the frame, 0 at the top
    std::string vector;  // of Elements
  };

  // The same container keeps its number within a stop.
  long long reference(Kind kind, std::size_t level, std::string_view vector = {});
  // None for a number this stop did not give.
  const Container* find(long long reference) const;
  void clear();

 private:
  std::vector<Container> containers_;
  std::map<std::tuple<Kind, std::size_t, std::string>, long long, std::less<>> numbers_;
};
