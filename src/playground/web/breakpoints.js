// Breakpoints in the editor's gutter, and the line a debug session stopped at. Both move with
// the text as it is edited, so a breakpoint stays on its statement.
import { RangeSet, StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, GutterMarker, gutter } from '@codemirror/view';

const toggleBreakpoint = StateEffect.define({ map: (position, changes) => changes.mapPos(position) });
// The engine's placing of them: [{from, verified}].
const placeBreakpoints = StateEffect.define();
const showStop = StateEffect.define();

class BreakpointMarker extends GutterMarker {
  constructor(verified) {
    super();
    this.verified = verified;
  }

  eq(other) {
    return other.verified === this.verified;
  }

  toDOM() {
    const mark = document.createElement('span');
    mark.textContent = this.verified ? '●' : '○';
    mark.title = this.verified ? 'breakpoint' : 'no statement here or after it in the function';
    return mark;
  }
}
const breakpointMarker = new BreakpointMarker(true);
const unplacedMarker = new BreakpointMarker(false);

const breakpointField = StateField.define({
  create: () => RangeSet.empty,
  update(set, transaction) {
    set = set.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (effect.is(placeBreakpoints)) {
        set = RangeSet.of(
          effect.value.map(({ from, verified }) => (verified ? breakpointMarker : unplacedMarker).range(from)),
          true,
        );
      }
      if (!effect.is(toggleBreakpoint)) continue;
      let present = false;
      set.between(effect.value, effect.value, () => {
        present = true;
      });
      set = present
        ? set.update({ filter: (from) => from !== effect.value })
        : set.update({ add: [breakpointMarker.range(effect.value)] });
    }
    return set;
  },
});

const stoppedLine = Decoration.line({ class: 'cm-stopped-line' });

const stopField = StateField.define({
  create: () => Decoration.none,
  update(decorations, transaction) {
    decorations = decorations.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (effect.is(showStop)) decorations = effect.value === null ? Decoration.none : Decoration.set([stoppedLine.range(effect.value)]);
    }
    return decorations;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// `onChange` hears the lines with a breakpoint after each toggle.
export function breakpointGutter(onChange) {
  return [
    breakpointField,
    stopField,
    gutter({
      class: 'cm-breakpoint-gutter',
      markers: (view) => view.state.field(breakpointField),
      initialSpacer: () => breakpointMarker,
      domEventHandlers: {
        mousedown(view, line) {
          view.dispatch({ effects: toggleBreakpoint.of(line.from) });
          onChange(breakpointLines(view.state));
          return true;
        },
      },
    }),
  ];
}

// Lines are counted from 1, as the engine counts them.
export function breakpointLines(state) {
  const lines = [];
  state.field(breakpointField).between(0, state.doc.length, (from) => {
    lines.push(state.doc.lineAt(from).number);
  });
  return lines;
}

// Moves each breakpoint to the line the engine placed it on (the next with a statement), and
// marks those it could not place; `placed` is the protocol's breakpoints answer.
export function showPlacedBreakpoints(view, placed) {
  const doc = view.state.doc;
  const fromOf = (line) => doc.line(Math.min(Math.max(line, 1), doc.lines)).from;
  const value = placed.map(({ line, verified, at }) => ({ from: fromOf(verified && at ? at : line), verified: Boolean(verified) }));
  view.dispatch({ effects: placeBreakpoints.of(value) });
}

// The effect that takes every breakpoint away, for a transaction that replaces the program.
export const noBreakpoints = () => placeBreakpoints.of([]);

// Marks `line` (from 1) as where the session stands, or clears the mark with null.
export function markStop(view, line) {
  if (line === null || line < 1 || line > view.state.doc.lines) {
    view.dispatch({ effects: showStop.of(null) });
    return;
  }
  const from = view.state.doc.line(line).from;
  view.dispatch({ effects: showStop.of(from), selection: { anchor: from }, scrollIntoView: true });
}
