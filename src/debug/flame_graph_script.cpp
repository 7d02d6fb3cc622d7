#include "debug/flame_graph_script.hpp"

// Kept free of "]]>", which would end the CDATA section it stands in.
const std::string_view flame_graph_script = R"js("use strict";
(function () {
  const svg = document.documentElement;
  const number = (element, name) => Number(element.getAttribute(name));
  const left = number(svg, "data-left");
  const full = number(svg, "data-width");
  const characterWidth = number(svg, "data-character-width");
  const statements = number(svg, "data-statements");
  const boxes = Array.from(document.querySelectorAll("g.box"), (g) => ({
    g,
    rect: g.querySelector("rect"),
    text: g.querySelector("text"),
    name: g.getAttribute("data-name"),
    total: number(g, "data-total"),
    depth: number(g, "data-depth"),
    x: number(g, "data-x"),
    w: number(g, "data-w"),
  }));
  const reset = document.getElementById("reset");
  const search = document.getElementById("search");
  const searchLabel = search.textContent;

  // Places are written to hundredths of a pixel; boxes are a tenth wide at least.
  const slack = 0.01;
  const within = (inner, outer) =>
    inner.x >= outer.x - slack && inner.x + inner.w <= outer.x + outer.w + slack;

  // As the image cuts names: as far as they fit, with "..".
  function label(name, width) {
    const fits = Math.max(0, Math.floor((width - 6) / characterWidth));
    if (name.length <= fits) return name;
    return fits < 3 ? "" : name.slice(0, fits - 2) + "..";
  }

  function place(box, x, w) {
    box.rect.setAttribute("x", x.toFixed(2));
    box.rect.setAttribute("width", w.toFixed(2));
    box.text.setAttribute("x", (x + 3).toFixed(2));
    box.text.textContent = label(box.name, w);
  }

  // The box at full width, the calls above it widened alike, its callers below it
  // across the whole width; the rest hidden.
  function zoom(on) {
    const scale = full / on.w;
    for (const box of boxes) {
      const above = box.depth >= on.depth && within(box, on);
      const below = box.depth < on.depth && within(on, box);
      box.g.style.display = above || below ? "" : "none";
      if (above) place(box, left + (box.x - on.x) * scale, box.w * scale);
      if (below) place(box, left, full);
    }
    reset.setAttribute("visibility", "visible");
  }

  function unzoom() {
    for (const box of boxes) {
      box.g.style.display = "";
      place(box, box.x, box.w);
    }
    reset.setAttribute("visibility", "hidden");
  }

  // Marks the boxes whose names hold `text`; gives the statements they make, each
  // counted once where a marked box stands above another.
  function mark(text) {
    const counted = [];
    let share = 0;
    for (const box of boxes) {
      const hit = text !== "" && box.name.includes(text);
      box.g.setAttribute("class", hit ? "box found" : "box");
      // The boxes come callers first, so a marked caller is counted before its callees.
      if (hit && !counted.some((c) => c.depth < box.depth && within(box, c))) {
        counted.push(box);
        share += box.total;
      }
    }
    return share;
  }

  for (const box of boxes) box.g.addEventListener("click", () => zoom(box));
  reset.addEventListener("click", unzoom);
  search.addEventListener("click", () => {
    if (search.textContent !== searchLabel) {
      mark("");
      search.textContent = searchLabel;
      return;
    }
    const text = window.prompt("Mark the functions whose names hold:", "");
    if (!text) return;
    const percent = ((100 * mark(text)) / statements).toFixed(2);
    search.textContent = `"${text}": ${percent}% of the statements (clear)`;
  });
})();
)js";
