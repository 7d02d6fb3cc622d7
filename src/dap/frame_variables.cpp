/*
 * Builds the JSON that shows a stopped frame's variables. frame_scopes gives each scope a number,
 * container_variables turns the container behind such a number into a page of entries, and a
 * vector listed there gets a number of its own, through which its elements are fetched later.
 * evaluate_name reaches the same vectors by name. They share the VariableReferences passed in, so
 * until it is cleared a vector has one number however it is reached. A variablesReference of 0
 * marks an entry with nothing to open.
 */
#include "dap/frame_variables.hpp"

#include <algorithm>
#include <span>
#include <string>

using nlohmann::json;
using Kind = VariableReferences::Kind;

namespace {

// A page asked for without a count is still bounded: a vector may hold a billion elements.
constexpr std::size_t largest_page = 10000;
// How many elements a vector's value shows before its children are opened.
constexpr std::size_t preview_elements = 8;

// Elements 1 to 10 give "{1, 2, 3, 4, 5, 6, 7, 8, …} (10 elements)"; exactly eight give no
// ellipsis or count, and an empty vector gives "{}".
std::string preview(std::span<const std::int64_t> elements) {
  std::string text = "{";
  for (std::size_t i = 0; i < std::min(elements.size(), preview_elements); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(elements[i]);
  }
  if (elements.size() > preview_elements) text += ", …";
  text += "}";
  if (elements.size() > preview_elements)
    text += " (" + std::to_string(elements.size()) + " elements)";
  return text;
}

json scalar_list(const std::vector<RunInspector::Scalar>& scalars, std::size_t start,
                 std::size_t count) {
  json list = json::array();
  // The test is on i - start because start + count could wrap round for a large start. A start
  // past the end gives an empty page.
  for (std::size_t i = start; i < scalars.size() && i - start < count; ++i) {
    list.push_back({{"name", std::string(scalars[i].name)},
                    {"value", std::to_string(scalars[i].value)},
                    {"type", "scalar"},
                    {"variablesReference", 0}});
  }
  return list;
}

// The value holds at most eight elements, so indexedVariables carries the full count for a client
// that pages through the rest.
json vector_variable(const RunInspector::Vector& vector, std::size_t level,
                     VariableReferences& references) {
  return {{"name", std::string(vector.name)},
          {"value", preview(vector.elements)},
          {"type", "vector of " + std::to_string(vector.elements.size())},
          {"variablesReference", references.reference(Kind::Elements, level, vector.name)},
          {"indexedVariables", vector.elements.size()}};
}

}  // namespace

std::optional<json> evaluate_name(const RunInspector& run, std::size_t level, std::string_view name,
                                  VariableReferences& references) {
  // A scalar is tried first, so it hides a vector of the same name.
  if (std::optional<std::int64_t> value = run.scalar(level, name)) {
    return json{{"result", std::to_string(*value)}, {"type", "scalar"}, {"variablesReference", 0}};
  }
  std::optional<RunInspector::Vector> vector = run.vector(level, name);
  if (!vector) return std::nullopt;
  json variable = vector_variable(*vector, level, references);
  return json{{"result", variable["value"]},
              {"type", variable["type"]},
              {"variablesReference", variable["variablesReference"]},
              {"indexedVariables", variable["indexedVariables"]}};
}

json frame_scopes(const RunInspector& run, std::size_t level, VariableReferences& references) {
  auto scope = [&](const char* name, Kind kind, std::size_t size, bool expensive) {
    return json{{"name", name},
                {"presentationHint", kind == Kind::Arguments ? "arguments" : "locals"},
                {"variablesReference", references.reference(kind, level)},
                {"namedVariables", size},
                {"expensive", expensive}};
  };
  // Numbers are taken in this order: in an empty table Arguments, Scalars and Vectors get 1, 2 and
  // 3, even when a scope has no variables.
  return json::array({scope("Arguments", Kind::Arguments, run.parameters(level).size(), false),
                      scope("Scalars", Kind::Scalars, run.scalars(level).size(), false),
                      scope("Vectors", Kind::Vectors, run.vectors(level).size(), false)});
}

json container_variables(const RunInspector& run, const VariableReferences::Container& container,
                         std::size_t start, std::size_t count, VariableReferences& references) {
  // A count of 0 becomes 10000, 25 stays 25, and 20000 is cut to 10000.
  count = count == 0 ? largest_page : std::min(count, largest_page);
  switch (container.kind) {
    case Kind::Arguments: return scalar_list(run.parameters(container.level), start, count);
    case Kind::Scalars: return scalar_list(run.scalars(container.level), start, count);
    case Kind::Vectors: {
      std::vector<RunInspector::Vector> vectors = run.vectors(container.level);
      json list = json::array();
      for (std::size_t i = start; i < vectors.size() && i - start < count; ++i) {
        list.push_back(vector_variable(vectors[i], container.level, references));
      }
      return list;
    }
    case Kind::Elements: {
      std::optional<RunInspector::Vector> vector = run.vector(container.level, container.vector);
      json list = json::array();
      // A container whose name matches no vector of the frame gives an empty list, not an error.
      if (!vector) return list;
      for (std::size_t i = start; i < vector->elements.size() && i - start < count; ++i) {
        // Appended, not concatenated: GCC 12 warns of an overlap that cannot happen.
        std::string name = "[";
        // Elements are named by their index in the whole vector, so a page from 100 on starts at
        // [100].
        name += std::to_string(i);
        name += ']';
        list.push_back({{"name", std::move(name)},
                        {"value", std::to_string(vector->elements[i])},
                        {"variablesReference", 0}});
      }
      return list;
    }
  }
  return json::array();
}
