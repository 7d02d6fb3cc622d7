// The playground page: an editor, the engine in workers, and the panes that show a run.
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import { lintGutter } from '@codemirror/lint';
import { Compartment, EditorState } from '@codemirror/state';
import { EditorView, drawSelection, highlightActiveLine, keymap, lineNumbers } from '@codemirror/view';
import examples from 'tacit:examples';
import { breakpointGutter, breakpointLines, markStop, noBreakpoints, showPlacedBreakpoints } from './breakpoints.js';
import { DebugPanel } from './debug_panel.js';
import { checkerDiagnostics } from './diagnostics.js';
import { EngineWorker } from './engine.js';
import { hoverHelp } from './hover_help.js';
import { OutputPane } from './output_pane.js';
import { decodeWork, encodeWork, storeWork, storedWork } from './share.js';
import { tacitHighlighting, tacitLanguage } from './tacit_language.js';

const workerUrl = 'tacit-worker.js';
const element = (id) => document.getElementById(id);

const output = new OutputPane(element('output'), element('status'));
const input = element('input');
const notice = (text) => {
  element('notice').textContent = text;
};

// What the runner is doing: idle, running (a run or a profile) or debugging. A debug session
// lasts until Stop, past the program's end, since it can still go back.
let mode = 'idle';
// The ids of the requests of the run or session under way: each command has its own.
const ours = new Set();

// The checker answers as the text is typed, so it has a worker of its own that a long run
// cannot hold up.
const checker = new EngineWorker(workerUrl, (message) => {
  if (message.type === 'error') notice(`The checker failed: ${message.text}`);
});
const runner = new EngineWorker(workerUrl, (message) => {
  if (message.type === 'error') {
    notice(`The engine failed: ${message.text}`);
    if (ours.has(message.id) || message.id === null) finish();
    return;
  }
  if (!ours.has(message.id)) return;
  if (message.type === 'output') output.append(message.text, message.stream);
  else if (message.type === 'ended') {
    output.end(message);
    performance.mark('tacit-run-ended');
    if (mode === 'debugging') {
      debugPanel.ended();
      markStop(editor, null);
    } else finish();
  } else if (message.type === 'stopped') {
    debugPanel.show(message);
    if (message.historyStart) notice('Going back has reached the start of the run.');
    else if (message.outputKept) notice('The output written since stays written.');
  } else if (message.type === 'breakpoints') {
    showPlacedBreakpoints(editor, message.breakpoints);
  } else if (message.type === 'profile') {
    if (message.svg) showProfile(message.svg);
  }
});

async function send(request) {
  ours.add(await runner.post(request));
}

notice('');


const readOnly = new Compartment();
const editor = new EditorView({
  parent: element('editor'),
  state: EditorState.create({
    extensions: [
      lineNumbers(),
      breakpointGutter((lines) => {
        if (mode === 'debugging') send({ type: 'breakpoints', lines });
      }),
      lintGutter(),
      history(),
      drawSelection(),
      highlightActiveLine(),
      keymap.of([{ key: 'Mod-Enter', run: () => (start('run'), true) }, ...defaultKeymap, ...historyKeymap]),
      tacitLanguage,
      tacitHighlighting,
      checkerDiagnostics((text) => checker.ask({ type: 'check', text }, 'diagnostics').then((answer) => answer.diagnostics)),
      hoverHelp((text, line, column) => checker.ask({ type: 'hover', text, line, column }, 'hover').then((answer) => answer.markdown)),
      readOnly.of([]),
      EditorView.updateListener.of((update) => {
        if (update.docChanged) saveSoon();
      }),
    ],
  }),
});

performance.mark('tacit-editor');

const debugPanel = new DebugPanel(element('debugger'), (line) => markStop(editor, line));

function program() {
  return editor.state.doc.toString();
}

function setProgram(work) {
  editor.dispatch({ changes: { from: 0, to: editor.state.doc.length, insert: work.program }, effects: noBreakpoints() });
  input.value = work.input;
}

function setMode(next) {
  mode = next;
  const busy = mode !== 'idle';
  for (const id of ['run', 'debug', 'profile']) element(id).disabled = busy;
  element('examples').disabled = busy;
  element('stop').disabled = !busy;
  element('debug-controls').hidden = mode !== 'debugging';
  input.readOnly = busy;
  // Lines must keep their numbers while a session refers to them.
  editor.dispatch({ effects: readOnly.reconfigure(mode === 'debugging' ? EditorState.readOnly.of(true) : []) });
}

async function start(kind) {
  if (mode !== 'idle') return;
  output.clear();
  debugPanel.clear();
  element('flame').hidden = true;
  setMode(kind === 'debug' ? 'debugging' : 'running');
  const request = { type: kind, text: program(), input: input.value };
  if (kind === 'debug') request.breakpoints = breakpointLines(editor.state);
  await send(request);
}

function finish() {
  ours.clear();
  debugPanel.clear();
  markStop(editor, null);
  setMode('idle');
}

function stop() {
  if (mode === 'idle') return;
  runner.restart();
  // A session whose program has ended keeps the status of that end.
  if (!debugPanel.hasEnded) output.stopped();
  finish();
}

let profileUrl = null;
function showProfile(svg) {
  if (profileUrl) URL.revokeObjectURL(profileUrl);
  profileUrl = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
  element('flame-graph').src = profileUrl;
  element('flame-open').href = profileUrl;
  element('flame').hidden = false;
}

element('run').addEventListener('click', () => start('run'));
element('debug').addEventListener('click', () => start('debug'));
element('profile').addEventListener('click', () => start('profile'));
element('stop').addEventListener('click', stop);
for (const button of element('debug-controls').querySelectorAll('button')) {
  button.addEventListener('click', () => {
    if (mode !== 'debugging') return;
    notice('');
    if (button.dataset.command === 'restart') output.clear();
    send({ type: 'command', command: button.dataset.command });
  });
}

// While debugging, a command's key (its button's data-key) presses its button.
document.addEventListener('keydown', (event) => {
  if (mode !== 'debugging') return;
  const key = `${event.altKey ? 'Alt-' : ''}${event.shiftKey ? 'Shift-' : ''}${event.key}`;
  const button = element('debug-controls').querySelector(`[data-key="${key}"]`);
  if (!button) return;
  event.preventDefault();
  button.click();
});

const menu = element('examples');
for (const example of examples) {
  const option = document.createElement('option');
  option.value = example.name;
  option.textContent = example.about ? `${example.name}: ${example.about}` : example.name;
  menu.append(option);
}
menu.addEventListener('change', () => {
  const example = examples.find((candidate) => candidate.name === menu.value);
  if (example) setProgram(example);
  menu.value = '';
  editor.focus();
});

// The address and local storage follow the text after a pause in typing.
let saveTimer = null;
let savedFragment = null;
function saveSoon() {
  clearTimeout(saveTimer);
  saveTimer = setTimeout(async () => {
    const work = { program: program(), input: input.value };
    storeWork(localStorage, work);
    savedFragment = await encodeWork(work);
    window.history.replaceState(null, '', `#${savedFragment}`);
  }, 300);
}
input.addEventListener('input', saveSoon);
input.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    start('run');
  }
});

element('share').addEventListener('click', async () => {
  clearTimeout(saveTimer);
  savedFragment = await encodeWork({ program: program(), input: input.value });
  window.history.replaceState(null, '', `#${savedFragment}`);
  try {
    await navigator.clipboard.writeText(location.href);
    notice('Link copied.');
  } catch {
    notice('The address bar holds the link.');
  }
});

async function openAddress() {
  const fragment = location.hash.slice(1);
  if (fragment && fragment === savedFragment) return;
  const shared = await decodeWork(fragment);
  if (fragment && !shared) notice('The link holds no program (was it cut short?).');
  setProgram(shared ?? storedWork(localStorage) ?? examples.find((example) => example.name === 'hello') ?? examples[0]);
  savedFragment = fragment;
}
window.addEventListener('hashchange', () => {
  if (mode === 'idle') openAddress();
});

// The page is interactive once both engines are loaded and the work is open; the marks are
// what bench/playground_load reads.
Promise.all([runner.ready, checker.ready, openAddress()]).then(() => {
  performance.mark('tacit-engine-ready');
  document.documentElement.dataset.engine = 'ready';
});
