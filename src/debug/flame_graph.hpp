#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "debug/call_path_tree.hpp"
#include "program/function.hpp"

// The call paths as a flame graph: a self-contained SVG image, main at the bottom, each
// call a box above its caller as wide as the statements executed in it and below it,
// callees side by side in the order of their names, each box telling its path and counts
// when the pointer rests on it; a recursion is one box (see FlameTree), and a script lets
// a browser zoom and search. `program` names the run in the heading.
std::string flame_graph_svg(const CallPathTree& paths, const std::vector<Function>& functions,
                            std::string_view program);
