// Where a debug session stands: the call stack, and the values of the frame chosen in it.

// A long vector is shown by its first values; the length says how many there are.
const shownValues = 64;

export class DebugPanel {
  // `onFrame(line)` hears the line of the frame chosen, to mark it in the editor.
  constructor(panel, onFrame) {
    this.panel = panel;
    this.onFrame = onFrame;
    this.frames = [];
  }

  clear() {
    this.hasEnded = false;
    this.frames = [];
    this.panel.hidden = true;
    this.panel.querySelector('#frames').replaceChildren();
    this.panel.querySelector('#variables tbody').replaceChildren();
  }

  // The program has ended; the session may still go back.
  ended() {
    this.hasEnded = true;
    this.frames = [];
    this.panel.querySelector('#stop-reason').textContent = 'the program has ended';
    this.panel.querySelector('#frames').replaceChildren();
    this.panel.querySelector('#frame-name').textContent = '';
    this.panel.querySelector('#variables tbody').replaceChildren();
  }

  // `stopped` is the protocol's message; its frames are innermost first.
  show(stopped) {
    this.hasEnded = false;
    this.frames = stopped.frames ?? [];
    this.panel.hidden = false;
    const reason = stopped.message ? `${stopped.reason}, ${stopped.message}` : stopped.reason;
    this.panel.querySelector('#stop-reason').textContent = `stopped at line ${stopped.line}: ${reason}`;
    const list = this.panel.querySelector('#frames');
    list.replaceChildren(
      ...this.frames.map((frame, index) => {
        const item = document.createElement('li');
        item.textContent = `${frame.function}, line ${frame.line}`;
        item.addEventListener('click', () => this.select(index));
        return item;
      }),
    );
    if (this.frames.length > 0) this.select(0);
    else this.onFrame(stopped.line ?? null);
  }

  select(index) {
    const frame = this.frames[index];
    this.panel.querySelectorAll('#frames li').forEach((item, at) => item.classList.toggle('selected', at === index));
    this.panel.querySelector('#frame-name').textContent = frame.function;
    const rows = [
      ...(frame.params ?? []).map(({ name, value }) => [name, String(value)]),
      ...(frame.scalars ?? []).map(({ name, value }) => [name, String(value)]),
      ...(frame.vectors ?? []).map(({ name, length, values }) => [name, shownVector(values, length ?? values.length)]),
    ];
    this.panel.querySelector('#variables tbody').replaceChildren(
      ...rows.map(([name, value]) => {
        const row = document.createElement('tr');
        for (const text of [name, value]) {
          const cell = document.createElement('td');
          cell.textContent = text;
          row.append(cell);
        }
        return row;
      }),
    );
    this.onFrame(frame.line);
  }
}

function shownVector(values, length) {
  const shown = values.slice(0, shownValues).join(', ');
  return length > shownValues ? `[${shown}, …] (${length} values)` : `[${shown}]`;
}
