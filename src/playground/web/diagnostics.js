// The checker's findings as the program is typed: the linter waits for a pause in typing,
// then asks the engine, and drops an answer that comes after the text has changed again.
import { linter } from '@codemirror/lint';

const severities = { error: 'error', warning: 'warning' };

// A position (line and column from 1) in `doc`, kept inside the text.
function offsetOf(doc, line, column) {
  const clampedLine = doc.line(Math.min(Math.max(line, 1), doc.lines));
  return clampedLine.from + Math.min(Math.max(column - 1, 0), clampedLine.length);
}

export function toEditorDiagnostic(doc, finding) {
  const from = offsetOf(doc, finding.line, finding.column);
  const to = finding.endLine ? offsetOf(doc, finding.endLine, finding.endColumn) : doc.lineAt(from).to;
  return {
    from,
    to: Math.max(from, to),
    severity: severities[finding.severity] ?? 'info',
    message: finding.kind ? `${finding.text} [-W${finding.kind}]` : finding.text,
  };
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
