#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "dap/variable_references.hpp"
#include "debug/run_inspector.hpp"

// What the scopes and variables requests show of a stopped frame: its arguments $k, its
// scalars and its vectors, each vector with its elements as children, paged.

nlohmann::json frame_scopes(const RunInspector& run, std::size_t level,
                            VariableReferences& references);

// What the evaluate request answers for a name of a frame: a scalar's value, or a vector's
// elements to open; none when the frame has neither by that name.
std::optional<nlohmann::json> evaluate_name(const RunInspector& run, std::size_t level,
                                            std::string_view name, VariableReferences& references);

// The variables of `container` from `start` on, at most `count` (0: all) of them.
nlohmann::json container_variables(const RunInspector& run,
                                   const VariableReferences::Container& container,
                                   std::size_t start, std::size_t count,
                                   VariableReferences& references);
