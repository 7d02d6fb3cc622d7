// Help on the word under the pointer, in the language server's own words, asked of the engine.
import { hoverTooltip } from '@codemirror/view';

const wordCharacter = /[^\s,]/;

// The help's markdown holds code fences and code spans only.
function renderHelp(markdown) {
  const dom = document.createElement('div');
  dom.className = 'tacit-help';
  markdown.split(/```\n?/).forEach((part, index) => {
    if (index % 2 === 1) {
      const pre = document.createElement('pre');
      pre.textContent = part.replace(/\n$/, '');
      dom.append(pre);
      return;
    }
    part.split('`').forEach((piece, pieceIndex) => {
      if (pieceIndex % 2 === 1) {
        const code = document.createElement('code');
        code.textContent = piece;
        dom.append(code);
      } else if (piece) {
        dom.append(document.createTextNode(piece));
      }
    });
  });
  return dom;
}

// `help(text, line, column)` gives the markdown for that place, or null.
export function hoverHelp(help) {
  return hoverTooltip(async (view, position) => {
    const line = view.state.doc.lineAt(position);
    let from = position - line.from;
    let to = from;
    while (from > 0 && wordCharacter.test(line.text[from - 1])) from -= 1;
    while (to < line.length && wordCharacter.test(line.text[to])) to += 1;
    if (from === to) return null;
    // No help is better than a tooltip of the engine's failure.
    const markdown = await help(view.state.doc.toString(), line.number, position - line.from + 1).catch(() => null);
    if (!markdown) return null;
    return { pos: line.from + from, end: line.from + to, above: true, create: () => ({ dom: renderHelp(markdown) }) };
  });
}
