// Runs the flame graph's script against the fewest parts of a document it uses, made
// from the boxes of the image, and writes what each step leaves of them.
"use strict";
const fs = require("fs");
const vm = require("vm");

const svgText = fs.readFileSync(process.argv[2], "utf8");
const attributes = (tag) => {
  const found = {};
  for (const [, name, value] of tag.matchAll(/([\w-]+)="([^"]*)"/g)) found[name] = value;
  return found;
};

class Element {
  constructor(tag, text = "") {
    this.attributes = attributes(tag);
    this.textContent = text;
    this.style = { display: "" };
    this.listeners = {};
    this.parts = {};
  }
  getAttribute(name) {
    return name in this.attributes ? this.attributes[name] : null;
  }
  setAttribute(name, value) {
    this.attributes[name] = String(value);
  }
  querySelector(tag) {
    return this.parts[tag];
  }
  addEventListener(event, listener) {
    this.listeners[event] = listener;
  }
  click() {
    this.listeners.click();
  }
}

const root = new Element(svgText.match(/<svg [^>]*>/)[0]);
const controls = {};
for (const [, tag, text] of svgText.matchAll(/(<text id="[^"]*"[^>]*>)([^<]*)</g)) {
  const element = new Element(tag, text);
  controls[element.getAttribute("id")] = element;
}
const boxes = [];
for (const [, g, body] of svgText.matchAll(/(<g class="box"[^>]*>)([\s\S]*?)<\/g>/g)) {
  const box = new Element(g);
  box.parts.rect = new Element(body.match(/<rect [^>]*>/)[0]);
  const [, textTag, label] = body.match(/(<text [^>]*>)([^<]*)</);
  box.parts.text = new Element(textTag, label);
  boxes.push(box);
}
let answer = null;
const document = {
  documentElement: root,
  querySelectorAll: (selector) => (selector === "g.box" ? boxes : []),
  getElementById: (id) => controls[id],
};
const window = { prompt: () => answer };
const script = svgText.match(/<!\[CDATA\[([\s\S]*)\]\]>/)[1];
vm.runInNewContext(script, { document, window });

const byName = (name) => boxes.find((box) => box.getAttribute("data-name") === name);
function show(step) {
  console.log(`${step}: reset ${controls.reset.getAttribute("visibility")}, ` +
              `search "${controls.search.textContent}"`);
  for (const box of boxes) {
    const rect = box.querySelector("rect");
    const shown = box.style.display === "none" ? "hidden" : "shown";
    console.log(`  ${box.getAttribute("class")} ${shown} x ${rect.getAttribute("x")} ` +
                `width ${rect.getAttribute("width")} "${box.querySelector("text").textContent}"`);
  }
}

show("drawn");
byName("work").click();
show("zoomed on work");
controls.reset.click();
show("reset");
answer = "r";
controls.search.click();
show("searched for r");
controls.search.click();
show("search cleared");
