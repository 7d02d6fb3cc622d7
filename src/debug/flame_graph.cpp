#include "debug/flame_graph.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "debug/debug_messages.hpp"

namespace {

using Node = CallPathTree::Node;

constexpr double image_width = 1200;
constexpr double margin = 10;
constexpr double heading_height = 34;
constexpr double box_height = 16;
constexpr double font_size = 12;
// Of the monospace font at that size, near enough to cut names that would not fit.
constexpr double character_width = 7.2;
// Boxes narrower than this are left out, and so are the calls above them, which are
// narrower still: a deep or wide run would otherwise make an image of megabytes.
constexpr double narrowest_box = 0.1;

// Text as XML takes it: the five special characters escaped, and any byte that is not
// part of valid UTF-8, or a control character XML forbids, shown as U+FFFD.
std::string xml_text(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = byte < 0x80           ? 1
                         : (byte >> 5) == 0x6  ? 2
                         : (byte >> 4) == 0xE  ? 3
                         : (byte >> 3) == 0x1E ? 4
                                               : 0;
    bool valid = length != 0 && at + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      valid = (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80;
    }
    if (!valid || (byte < 0x20 && byte != '\t')) {
      out += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    switch (byte) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.append(text, at, length);
    }
    at += length;
  }
  return out;
}

std::string number(double value, int decimals) {
  char text[64];
  char* end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

// A warm colour of its own for each function name, the same in every graph.
std::string colour(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  unsigned red = 205 + hash % 50;
  unsigned green = 80 + (hash >> 8) % 150;
  unsigned blue = (hash >> 16) % 60;
  return "rgb(" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) +
         ")";
}

// The name as far as it fits in `width`, cut with "..".
std::string label(std::string_view name, double width) {
  auto fits = static_cast<std::size_t>(std::max(0.0, (width - 6) / character_width));
  if (name.size() <= fits) return std::string(name);
  if (fits < 3) return {};
  return std::string(name.substr(0, fits - 2)) + "..";
}

struct Graph {
  const std::vector<CallPathTree::PathNode>& nodes;
  const std::vector<Function>& functions;
  std::vector<std::uint64_t> total;  // by node: its statements and those of the paths above it
  std::vector<std::vector<Node>> children;
  std::vector<Node> roots;
  std::uint64_t statements = 0;
};

Graph shape(const CallPathTree& paths, const std::vector<Function>& functions) {
  Graph graph{paths.nodes(), functions, {}, {}, {}, 0};
  const auto& nodes = graph.nodes;
  graph.total.resize(nodes.size());
  graph.children.resize(nodes.size());
  // A path comes after the one it extends, so from the back each total is complete
  // before it is added to its parent's.
  for (std::size_t n = nodes.size(); n-- > 0;) {
    graph.total[n] += nodes[n].statements;
    if (nodes[n].parent == CallPathTree::no_parent) {
      graph.roots.push_back(static_cast<Node>(n));
      graph.statements += graph.total[n];
    } else {
      graph.total[nodes[n].parent] += graph.total[n];
      graph.children[nodes[n].parent].push_back(static_cast<Node>(n));
    }
  }
  auto by_name = [&](Node a, Node b) {
    const std::string& x = functions[nodes[a].function].name;
    const std::string& y = functions[nodes[b].function].name;
    return x != y ? x < y : a < b;
  };
  std::sort(graph.roots.begin(), graph.roots.end(), by_name);
  for (std::vector<Node>& list : graph.children) std::sort(list.begin(), list.end(), by_name);
  return graph;
}

struct Box {
  Node node;
  std::size_t depth;
  double x;
};

}  // namespace

std::string flame_graph_svg(const CallPathTree& paths, const std::vector<Function>& functions,
                            std::string_view program) {
  Graph graph = shape(paths, functions);
  const double scale = graph.statements == 0
                           ? 0
                           : (image_width - 2 * margin) / static_cast<double>(graph.statements);
  // The boxes wide enough to draw, found before the image's height is known.
  std::vector<Box> boxes;
  std::vector<Box> pending;
  std::vector<std::string> path_of(graph.nodes.size());
  double x = margin;
  for (Node root : graph.roots) {
    pending.push_back({root, 0, x});
    x += static_cast<double>(graph.total[root]) * scale;
  }
  std::size_t deepest = 0;
  while (!pending.empty()) {
    Box box = pending.back();
    pending.pop_back();
    if (static_cast<double>(graph.total[box.node]) * scale < narrowest_box) continue;
    boxes.push_back(box);
    deepest = std::max(deepest, box.depth);
    double child_x = box.x;
    for (Node child : graph.children[box.node]) {
      pending.push_back({child, box.depth + 1, child_x});
      child_x += static_cast<double>(graph.total[child]) * scale;
    }
  }
  const double height =
      heading_height + static_cast<double>(boxes.empty() ? 0 : deepest + 1) * box_height + margin;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         number(image_width, 0) + "\" height=\"" + number(height, 0) + "\" viewBox=\"0 0 " +
         number(image_width, 0) + " " + number(height, 0) + "\" font-family=\"monospace\" " +
         "font-size=\"" + number(font_size, 0) + "\">\n";
  std::string heading = xml_text(
      compose(DebugMessage::FlameGraphHeading, {program, std::to_string(graph.statements)}));
  svg += "<title>" + heading + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#f8f4ec\"/>\n";
  svg += "<text x=\"" + number(image_width / 2, 0) + "\" y=\"22\" text-anchor=\"middle\" " +
         "font-size=\"15\">" + heading + "</text>\n";
  for (const Box& box : boxes) {
    const CallPathTree::PathNode& node = graph.nodes[box.node];
    const std::string& name = functions[node.function].name;
    // Paths are made root first, so a box's parent has its path already.
    std::string& path = path_of[box.node];
    path = node.parent == CallPathTree::no_parent ? name : path_of[node.parent] + ";" + name;
    std::uint64_t total = graph.total[box.node];
    double width = static_cast<double>(total) * scale;
    double y = height - margin - static_cast<double>(box.depth + 1) * box_height;
    std::string share =
        number(100.0 * static_cast<double>(total) / static_cast<double>(graph.statements), 2);
    svg += "<g>\n<title>" +
           xml_text(compose(DebugMessage::FlameGraphBox, {path, share, std::to_string(total),
                                                          std::to_string(node.statements), name})) +
           "</title>\n";
    svg += "<rect x=\"" + number(box.x, 2) + "\" y=\"" + number(y, 0) + "\" width=\"" +
           number(width, 2) + "\" height=\"" + number(box_height - 1, 0) + "\" fill=\"" +
           colour(name) + "\" rx=\"2\"/>\n";
    std::string text = label(name, width);
    if (!text.empty()) {
      svg += "<text x=\"" + number(box.x + 3, 2) + "\" y=\"" + number(y + box_height - 4, 0) +
             "\">" + xml_text(text) + "</text>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}
