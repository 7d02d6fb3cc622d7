#pragma once

#include <string_view>

// What makes the flame graph explore-able where scripts run (a browser, not a renderer):
// a click on a box widens it and the calls above it to the whole width, keeping the
// callers below it, until "Reset zoom"; "Search" marks the boxes whose names hold a text
// and says what share of the statements they make. It reads what the image holds: the
// boxes as <g class="box"> with their place and counts in data- attributes.
extern const std::string_view flame_graph_script;
