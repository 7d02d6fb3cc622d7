#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "interpreter/translated_function.hpp"

// The names behind a translated function's slots, for a debugger that shows a frame by
// name. Read back from the statements, each translated to one instruction of its own.
class FrameLayout {
 public:
  struct Name {
    std::string_view name;
    std::uint32_t slot;
  };

  explicit FrameLayout(const TranslatedFunction& function);

  // In order of first use in the function; the scalars include the parameters $k.
  const std::vector<Name>& scalars() const { return scalars_; }
  const std::vector<Name>& vectors() const { return vectors_; }

  std::optional<std::uint32_t> scalar_slot(std::string_view name) const;
  std::optional<std::uint32_t> vector_slot(std::string_view name) const;

  // Index of the first statement that declares `name` as a vector, or as a scalar.
  std::optional<std::size_t> vector_declaration(std::string_view name) const;
  std::optional<std::size_t> scalar_declaration(std::string_view name) const;

 private:
  const TranslatedFunction& function_;
  std::vector<Name> scalars_;
  std::vector<Name> vectors_;
};
