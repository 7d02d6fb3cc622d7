// What a run writes, as it comes, then the line that says how it ended.

// A program that writes forever must not take the page's memory: past this many characters
// the oldest are dropped, and the pane says so.
const keptCharacters = 4 << 20;

export class OutputPane {
  constructor(pane, status) {
    this.pane = pane;
    this.status = status;
    this.clear();
  }

  clear() {
    this.pane.replaceChildren();
    this.text = document.createTextNode('');
    this.pane.append(this.text);
    this.dropped = false;
    this.setStatus('', false);
  }

  // Standard error (tacit-debug's words during a profile) is shown apart from the output.
  append(text, stream) {
    if (stream === 'stderr') {
      const span = document.createElement('span');
      span.className = 'stderr';
      span.textContent = text;
      this.text = document.createTextNode('');
      this.pane.append(span, this.text);
      return;
    }
    this.text.appendData(text);
    if (this.text.length > keptCharacters) {
      this.text.deleteData(0, this.text.length - keptCharacters / 2);
      if (!this.dropped) this.pane.prepend(document.createTextNode('[earlier output dropped]\n'));
      this.dropped = true;
    }
    this.pane.scrollTop = this.pane.scrollHeight;
  }

  // `ended` is the protocol's ended message; its report is already in the output, and is
  // marked where it closes it.
  end(ended) {
    const report = ended.message === null || ended.message === undefined ? null : `${ended.message}\n`;
    const text = this.text.data;
    if (report && text.endsWith(report)) {
      this.text.deleteData(text.length - report.length, report.length);
      const mark = document.createElement('span');
      mark.className = 'report';
      mark.textContent = report;
      this.pane.append(mark);
    }
    const parts = [`exit status ${ended.status}`];
    if (ended.statements !== undefined) parts.push(`${ended.statements} statements`);
    if (ended.milliseconds !== undefined) parts.push(`${formatMilliseconds(ended.milliseconds)} ms`);
    this.setStatus(parts.join(' · '), ended.status !== 0);
  }

  stopped() {
    this.setStatus('stopped', true);
  }

  setStatus(text, failed) {
    this.status.textContent = text;
    this.status.classList.toggle('failed', failed);
  }
}

function formatMilliseconds(milliseconds) {
  return milliseconds < 10 ? milliseconds.toFixed(2) : Math.round(milliseconds).toString();
}
