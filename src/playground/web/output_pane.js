// What a run writes, as it comes, then the line that says how it ended.
//
// A program that writes forever must not take the page's memory or time: the pane keeps the
// last `keptCharacters` (and says when it dropped some), and while the run goes on it lays out
// only the last `liveCharacters` of them once a frame; the whole of what is kept is shown when
// the run ends.
const keptCharacters = 1 << 20;
const liveCharacters = 32 << 10;

export class OutputPane {
  constructor(pane, status) {
    this.pane = pane;
    this.status = status;
    this.clear();
  }

  clear() {
    // Runs of one stream each: {stderr, text}.
    this.kept = [];
    this.length = 0;
    this.dropped = false;
    this.cancelFrame();
    this.pane.replaceChildren();
    this.setStatus('', false);
  }

  // Standard error (tacit-debug's words during a profile) is shown apart.
  append(text, stream) {
    const stderr = stream === 'stderr';
    const last = this.kept.at(-1);
    if (last && last.stderr === stderr) last.text += text;
    else this.kept.push({ stderr, text });
    this.length += text.length;
    if (this.length > 2 * keptCharacters) {
      for (let excess = this.length - keptCharacters; excess > 0; ) {
        const oldest = this.kept[0];
        const taken = Math.min(excess, oldest.text.length);
        if (taken === oldest.text.length) this.kept.shift();
        else oldest.text = oldest.text.slice(taken);
        excess -= taken;
        this.length -= taken;
      }
      this.dropped = true;
    }
    this.frame ??= requestAnimationFrame(() => {
      this.frame = null;
      this.show(liveCharacters);
    });
  }

  cancelFrame() {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = null;
  }

  // Shows the last `limit` characters kept, from a line's start.
  show(limit, report = null) {
    this.cancelFrame();
    const runs = [];
    let room = limit;
    let cut = this.dropped;
    for (let index = this.kept.length - 1; index >= 0; index -= 1) {
      const { stderr, text } = this.kept[index];
      if (text.length > room) {
        const start = text.indexOf('\n', text.length - room) + 1;
        runs.unshift({ stderr, text: text.slice(start > 0 ? start : text.length - room) });
        cut = true;
        break;
      }
      runs.unshift({ stderr, text });
      room -= text.length;
    }
    const parts = [];
    if (cut) parts.push(element('div', 'dropped', '[earlier output not shown]'));
    for (const { stderr, text } of runs) parts.push(stderr ? element('span', 'stderr', text) : document.createTextNode(text));
    const last = parts.at(-1);
    if (report && last?.nodeType === Node.TEXT_NODE && last.data.endsWith(report)) {
      last.deleteData(last.length - report.length, report.length);
      parts.push(element('span', 'report', report));
    }
    this.pane.replaceChildren(...parts);
    this.pane.scrollTop = this.pane.scrollHeight;
  }

  // `ended` is the protocol's ended message; its report is already in the output, and is
  // marked where it closes it.
  end(ended) {
    const report = ended.message === null || ended.message === undefined ? null : `${ended.message}\n`;
    this.show(keptCharacters, report);
    const parts = [`exit status ${ended.status}`];
    // A count or a time the engine does not keep (a profile's, a session's) is left out.
    if (ended.statements != null) parts.push(`${ended.statements} statements`);
    if (ended.milliseconds != null) parts.push(`${formatMilliseconds(ended.milliseconds)} ms`);
    this.setStatus(parts.join(' · '), ended.status !== 0);
  }

  stopped() {
    this.show(keptCharacters);
    this.setStatus('stopped', true);
  }

  setStatus(text, failed) {
    this.status.textContent = text;
    this.status.classList.toggle('failed', failed);
  }
}

function element(name, className, text) {
  const made = document.createElement(name);
  made.className = className;
  made.textContent = text;
  return made;
}

function formatMilliseconds(milliseconds) {
  return milliseconds < 10 ? milliseconds.toFixed(2) : Math.round(milliseconds).toString();
}
