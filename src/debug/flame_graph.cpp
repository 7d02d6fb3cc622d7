#include "debug/flame_graph.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "debug/debug_messages.hpp"
#include "debug/flame_graph_script.hpp"
#include "debug/flame_tree.hpp"

namespace {

constexpr double image_width = 1200;
constexpr double margin = 10;
constexpr double heading_height = 34;
// Of the row under the heading for the controls, and of the note on calls not drawn.
constexpr double row_height = 18;
constexpr double box_height = 16;
constexpr double font_size = 12;
// Of the monospace font at that size, near enough to cut names that would not fit.
constexpr double character_width = 7.2;
// Boxes narrower than this are left out, and so are the calls above them, which are
// narrower still: a deep or wide run would otherwise make an image of megabytes.
constexpr double narrowest_box = 0.1;
// Deeper calls are not drawn, so that a deep mutual recursion, which merging a function's
// calls of itself does not flatten, still makes an image of a few screens; a note says so.
constexpr std::size_t deepest_drawn = 100;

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

// printf's digits: to_chars of a double is missing from some libraries (Emscripten's).
std::string number(double value, int decimals) {
  char text[64];
  int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::string(text, static_cast<std::size_t>(length));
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

// The name a box shows: the function's, with the depth of its recursion, "+" where
// deeper calls were not followed.
std::string drawn_name(const FlameTree::Box& box, const std::vector<Function>& functions) {
  std::string name = functions[box.function].name;
  if (box.repeats > 1 || box.cut) {
    name += " (x" + std::to_string(box.repeats) + (box.cut ? "+" : "") + ")";
  }
  return name;
}

struct Placed {
  std::uint32_t box;
  std::size_t depth;
  double x;
};

}  // namespace

std::string flame_graph_svg(const CallPathTree& paths, const std::vector<Function>& functions,
                            std::string_view program) {
  const FlameTree tree = flame_tree(paths, functions);
  const double scale =
      tree.statements == 0 ? 0 : (image_width - 2 * margin) / static_cast<double>(tree.statements);
  auto width_of = [&](std::uint32_t box) {
    return static_cast<double>(tree.boxes[box].total) * scale;
  };
  // The boxes wide enough to draw, callers first, found before the image's height is known.
  std::vector<Placed> placed;
  std::vector<Placed> pending;
  // A row of boxes side by side from `x`, pushed so that the first comes off first.
  auto push_row = [&](const std::vector<std::uint32_t>& row, std::size_t depth, double x) {
    const std::size_t first = pending.size();
    for (std::uint32_t box : row) {
      pending.push_back({box, depth, x});
      x += width_of(box);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  push_row(tree.bottom, 0, margin);
  std::size_t deepest = 0;
  bool cut = false;
  while (!pending.empty()) {
    Placed box = pending.back();
    pending.pop_back();
    if (width_of(box.box) < narrowest_box) continue;
    if (box.depth == deepest_drawn) {
      cut = true;
      continue;
    }
    placed.push_back(box);
    deepest = std::max(deepest, box.depth);
    push_row(tree.boxes[box.box].above, box.depth + 1, box.x);
  }
  const double top = heading_height + row_height * (cut ? 2 : 1);
  const double height =
      top + static_cast<double>(placed.empty() ? 0 : deepest + 1) * box_height + margin;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         number(image_width, 0) + "\" height=\"" + number(height, 0) + "\" viewBox=\"0 0 " +
         number(image_width, 0) + " " + number(height, 0) + "\" font-family=\"monospace\" " +
         "font-size=\"" + number(font_size, 0) + "\" data-left=\"" + number(margin, 0) +
         "\" data-width=\"" + number(image_width - 2 * margin, 0) + "\" data-character-width=\"" +
         number(character_width, 1) + "\" data-statements=\"" + std::to_string(tree.statements) +
         "\">\n";
  std::string heading = xml_text(
      compose(DebugMessage::FlameGraphHeading, {program, std::to_string(tree.statements)}));
  svg += "<title>" + heading + "</title>\n";
  svg +=
      "<style>.box, .control { cursor: pointer } .control { fill: #1f4e8c } "
      ".found rect { fill: rgb(190,60,220) }</style>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#f8f4ec\"/>\n";
  svg += "<text x=\"" + number(image_width / 2, 0) + "\" y=\"22\" text-anchor=\"middle\" " +
         "font-size=\"15\">" + heading + "</text>\n";
  if (cut) {
    svg += "<text x=\"" + number(image_width / 2, 0) + "\" y=\"" +
           number(heading_height + 2 * row_height - 6, 0) + "\" text-anchor=\"middle\">" +
           xml_text(compose(DebugMessage::FlameGraphCut, {std::to_string(deepest_drawn)})) +
           "</text>\n";
  }
  // Of use only where the script runs: "Reset zoom" shows once a box is zoomed on.
  const std::string controls_y = number(heading_height + row_height - 6, 0);
  svg += "<text id=\"reset\" class=\"control\" x=\"" + number(margin, 0) + "\" y=\"" + controls_y +
         "\" visibility=\"hidden\">" + xml_text(compose(DebugMessage::FlameGraphReset)) +
         "</text>\n";
  svg += "<text id=\"search\" class=\"control\" x=\"" + number(image_width - margin, 0) +
         "\" y=\"" + controls_y + "\" text-anchor=\"end\">" +
         xml_text(compose(DebugMessage::FlameGraphSearch)) + "</text>\n";
  std::vector<std::string> path_of(tree.boxes.size());
  std::vector<std::uint32_t> below(tree.boxes.size(), UINT32_MAX);
  for (const Placed& at : placed) {
    const FlameTree::Box& box = tree.boxes[at.box];
    for (std::uint32_t callee : box.above) below[callee] = at.box;
    std::string name = drawn_name(box, functions);
    // Callers are placed first, so a box's caller has its path already.
    std::string& path = path_of[at.box];
    path = below[at.box] == UINT32_MAX ? name : path_of[below[at.box]] + ";" + name;
    double width = width_of(at.box);
    double y = height - margin - static_cast<double>(at.depth + 1) * box_height;
    std::string share =
        number(100.0 * static_cast<double>(box.total) / static_cast<double>(tree.statements), 2);
    svg += "<g class=\"box\" data-name=\"" + xml_text(name) + "\" data-total=\"" +
           std::to_string(box.total) + "\" data-depth=\"" + std::to_string(at.depth) +
           "\" data-x=\"" + number(at.x, 2) + "\" data-w=\"" + number(width, 2) + "\">\n<title>" +
           xml_text(compose(DebugMessage::FlameGraphBox,
                            {path, share, std::to_string(box.total), std::to_string(box.own),
                             functions[box.function].name})) +
           "</title>\n";
    svg += "<rect x=\"" + number(at.x, 2) + "\" y=\"" + number(y, 0) + "\" width=\"" +
           number(width, 2) + "\" height=\"" + number(box_height - 1, 0) + "\" fill=\"" +
           colour(functions[box.function].name) + "\" rx=\"2\"/>\n";
    // Written even when empty: the script fills it in when the box is widened.
    svg += "<text x=\"" + number(at.x + 3, 2) + "\" y=\"" + number(y + box_height - 4, 0) + "\">" +
           xml_text(label(name, width)) + "</text>\n";
    svg += "</g>\n";
  }
  svg += "<script type=\"text/ecmascript\"><![CDATA[\n";
  svg += flame_graph_script;
  svg += "]]></script>\n";
  svg += "</svg>\n";
  return svg;
}
