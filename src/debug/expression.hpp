#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "debug/complaint.hpp"
#include "debug/run_inspector.hpp"

// Expressions a debugger user types over a stopped frame: numbers, scalars, $k, elements
// V[EXPR] and parentheses, joined by the code's own operators (+ - * / % < <= == != >= >
// && || !, and a unary -). They compute as the statements do: on 64 bits, wrapping,
// division truncating, `&&` and `||` giving 1 or 0 after reading both sides. Where a
// statement would fault (a divisor of 0, an index out of range), the expression has a
// Complaint instead; the program is never touched.
std::variant<std::int64_t, Complaint> evaluate_expression(const RunInspector& run,
                                                          std::size_t level, std::string_view text);

// Why `text` is no expression, before any frame is looked at; none when it is one.
std::optional<Complaint> expression_syntax(std::string_view text);

// `text` as one element V[INDEX], its brackets closing at its end; none otherwise.
struct ElementReference {
  std::string_view vector;
  std::string_view index;
};
std::optional<ElementReference> element_reference(std::string_view text);

// Element `index` of vector `name` of the frame, or why there is none.
std::variant<const std::int64_t*, Complaint> element_at(const RunInspector& run, std::size_t level,
                                                        std::string_view name, std::int64_t index);

// The element `element` names, its index evaluated.
struct ElementPlace {
  std::int64_t index;
  const std::int64_t* value;
};
std::variant<ElementPlace, Complaint> resolve_element(const RunInspector& run, std::size_t level,
                                                      const ElementReference& element);

// Why the frame has no variable `name`: not declared yet, or no such name (with a near one).
Complaint unknown_variable(const RunInspector& run, std::size_t level, std::string_view name);

// Where `TARGET = ...` writes in the frame: a declared scalar (or $k) or an element
// V[EXPR] within its vector; none is declared by it.
std::variant<const std::int64_t*, Complaint> assignment_target(const RunInspector& run,
                                                               std::size_t level,
                                                               std::string_view target);

// `TARGET = EXPR` split at its one `=` that is no comparison; none without one.
struct Assignment {
  std::string_view target;
  std::string_view value;
};
std::optional<Assignment> split_assignment(std::string_view text);

// A log point's message with each {EXPR} in it replaced by its value (or by why it has
// none, in angle brackets).
std::string interpolated(const RunInspector& run, std::size_t level, std::string_view message);
