// The checker's findings as the program is typed: the linter waits for a pause in typing,
// then asks the engine, and drops an answer that comes after the text has changed again.
import { linter } from '@codemirror/lint';

const severities = { error: 'error', warning: 'warning' };

// A position (line and column from 1) in `doc`, kept inside the text.
function offsetOf(doc, line, column) {
  const clampedLine = doc.line(Math.min(Math.max(line, 1), doc.lines));
  return clampedLine.from + Math.min(Math.max(column - 1, 0), clampedLine.length);
}

// A place of the protocol, its end one past the last character meant.
function rangeOf(doc, place) {
  const from = offsetOf(doc, place.line, place.column);
  const to = place.endLine ? offsetOf(doc, place.endLine, place.endColumn) : doc.lineAt(from).to;
  return { from, to: Math.max(from, to) };
}

// A finding as the editor shows it: its text and kind as tacit-debug --check words them, its
// notes after it, and its fix as an action.
export function toEditorDiagnostic(doc, finding) {
  const notes = (finding.notes ?? []).map((note) => `\nline ${note.line}: note: ${note.text}`);
  const diagnostic = {
    ...rangeOf(doc, finding),
    severity: severities[finding.severity] ?? 'info',
    message: (finding.kind ? `${finding.text} [-W${finding.kind}]` : finding.text) + notes.join(''),
  };
  if (finding.fix) {
    const fix = { ...rangeOf(doc, finding.fix), insert: finding.fix.text };
    // The editor moves the finding with the edits since; the fix moves with it.
    const shift = (from) => from - diagnostic.from;
    diagnostic.actions = [
      {
        name: fix.insert === '' ? 'Delete' : `Write ${fix.insert}`,
        apply: (view, from) => view.dispatch({ changes: { from: fix.from + shift(from), to: fix.to + shift(from), insert: fix.insert } }),
      },
    ];
  }
  return diagnostic;
}

// `check(text)` gives the findings of the protocol's diagnostics message.
export function checkerDiagnostics(check) {
  return linter(
    async (view) => {
      const doc = view.state.doc;
      const findings = await check(doc.toString());
      return findings.map((finding) => toEditorDiagnostic(doc, finding));
    },
    { delay: 250 },
  );
}
