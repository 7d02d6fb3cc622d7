// The worker's requests under node, through the module and the code the page's worker
// uses, held to what tacit and tacit-debug --check give:
//   node worker_requests.js ENGINE RUNS run CASE-FOLDER...
//     each folder's program.tac on its input: output byte for byte and exit status as the
//     folder's expected and status say (see tests/e2e/run_case.sh)
//   node worker_requests.js ENGINE RUNS check BUGS-FOLDER
//     each program of the folder: the first line of every diagnostic and note as its
//     `expected` file lists them
//   node worker_requests.js DEBUGGER RUNS debug CASE-FOLDER
//     a session of the case's program: breakpoints, steps both ways, a fault, the end
//   node worker_requests.js ENGINE RUNS hover
//     the language server's help at places given as the editor counts them
//   node worker_requests.js ENGINE RUNS profile CASE-FOLDER
//     the case's output and status, and a flame graph with a box for each of its functions
"use strict";

const fs = require("fs");
const path = require("path");

const [enginePath, runsPath, mode, ...operands] = process.argv.slice(2);
const createTacitEngine = require(path.resolve(enginePath));
const TacitRuns = require(path.resolve(runsPath));

const failures = [];

function readIfThere(file) {
  return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

// What the worker sends for one request, in order.
async function messagesOf(kind, request) {
  const messages = [];
  await TacitRuns[kind](createTacitEngine, request, (message) => messages.push(message));
  // A report ends an instance as exit() does, which under node marks the process's status.
  process.exitCode = undefined;
  return messages;
}

function outputOf(messages) {
  return messages
    .filter((m) => m.type === "output" && m.stream === undefined)
    .map((m) => m.text)
    .join("");
}

// Where the output parts from tacit's, for a short account of a long output.
function firstDifference(output, expected) {
  const got = output.split("\n");
  const want = expected.split("\n");
  let line = 0;
  while (got[line] === want[line]) ++line;
  const shown = (text) => (text === undefined ? "nothing" : JSON.stringify(text));
  return `output line ${line + 1} is ${shown(got[line])}, where tacit writes ${shown(want[line])}`;
}

// Each case both ways: in tacit's own loop, and statement by statement with the count.
async function runCase(folder) {
  const text = fs.readFileSync(path.join(folder, "program.tac"));
  const input = readIfThere(path.join(folder, "input"));
  const expected = fs.readFileSync(path.join(folder, "expected"), "utf8");
  const status = Number((readIfThere(path.join(folder, "status")) || "0").toString().trim());
  for (const count of [false, true]) {
    const messages = await messagesOf("run", {
      type: "run",
      id: 1,
      text,
      input: input === null ? "" : input,
      count,
    });
    const ended = messages[messages.length - 1];
    const output = outputOf(messages);
    const problems = [];
    if (output !== expected) problems.push(firstDifference(output, expected));
    if (ended.type !== "ended" || ended.status !== status) {
      problems.push(`ended ${JSON.stringify(ended)}, where tacit's status is ${status}`);
    } else {
      // The report is the last line written, and only a report ends a run with a status.
      const lastLine = expected.replace(/\n$/, "").split("\n").pop();
      if (ended.message !== (status === 0 ? null : lastLine)) {
        problems.push(`message ${JSON.stringify(ended.message)}, where the report is ${lastLine}`);
      }
      if (count ? !(ended.statements >= 0) : ended.statements !== null) {
        problems.push(`statements ${ended.statements}`);
      }
    }
    if (problems.length > 0) failures.push(`${folder}, count ${count}: ${problems.join("; ")}`);
  }
}

// The cases of a folder as the checker's `expected` lists them.
function expectedDiagnostics(folder) {
  const cases = new Map();
  let lines = null;
  for (const line of fs.readFileSync(path.join(folder, "expected"), "utf8").split("\n")) {
    if (line.startsWith("#") || line === "") continue;
    if (line.startsWith("== ")) {
      lines = [];
      cases.set(line.split(" ")[1], lines);
    } else {
      lines.push(line);
    }
  }
  return cases;
}

// The first lines tacit-debug --check writes for the worker's diagnostics.
function checkLines(name, diagnostics) {
  const lines = [];
  for (const d of diagnostics) {
    lines.push(`${name}:${d.line}:${d.column}: ${d.severity}: ${d.text} [-W${d.kind}]`);
    for (const note of d.notes) lines.push(`${name}:${note.line}:${note.column}: note: ${note.text}`);
  }
  return lines;
}

async function checkFolder(folder) {
  const engine = await createTacitEngine({});
  for (const [name, want] of expectedDiagnostics(folder)) {
    const text = fs.readFileSync(path.join(folder, name), "latin1");
    const messages = [];
    TacitRuns.check(engine, { type: "check", id: name, text }, (m) => messages.push(m));
    const got = checkLines(name, messages[0].diagnostics);
    if (got.join("\n") !== want.join("\n")) {
      failures.push(`${name}: diagnostics\n${got.join("\n")}\nwhere tacit-debug --check writes\n${want.join("\n")}`);
    }
  }
}

async function profileCase(folder) {
  const text = fs.readFileSync(path.join(folder, "program.tac"));
  const input = readIfThere(path.join(folder, "input")) || "";
  const messages = await messagesOf("profile", { type: "profile", id: 7, text, input });
  const expected = fs.readFileSync(path.join(folder, "expected"), "utf8");
  if (outputOf(messages) !== expected) failures.push(firstDifference(outputOf(messages), expected));
  const profile = messages.find((m) => m.type === "profile");
  const functions = [...text.toString().matchAll(/^func (\S+)/gm)].map((m) => m[1]);
  const missing = functions.filter((f) => !profile || !profile.svg.includes(`>${f}`));
  if (!profile || !profile.svg.startsWith("<?xml") || missing.length > 0) {
    failures.push(`${folder}: a flame graph without ${missing.join(", ") || "its heading"}`);
  }
  const ended = messages[messages.length - 1];
  if (ended.type !== "ended" || ended.status !== 0) failures.push(`${folder}: ended ${JSON.stringify(ended)}`);
}

// A session driven by `commands`, each with what its stop must show: the reason, the
// line, the top frame's function and some of its values (name: value, $k for a parameter).
async function debugSession(label, request, commands) {
  const messages = [];
  const send = (message) => messages.push(message);
  const session = await TacitRuns.debug(createTacitEngine, request, send);
  const stops = [messages.filter((m) => m.type !== "output").pop()];
  for (const [command] of commands.slice(1)) {
    messages.length = 0;
    await session.command({ type: "command", id: command, command });
    stops.push(messages.filter((m) => m.type !== "output").pop());
  }
  commands.forEach(([command, want], i) => {
    const stop = stops[i];
    const top = (stop.frames && stop.frames[0]) || {};
    const values = {};
    for (const v of [...(top.scalars || []), ...(top.params || [])]) values[v.name] = v.value;
    const got = {
      type: stop.type,
      reason: stop.reason,
      line: stop.line,
      function: top.function,
      status: stop.status,
      message: stop.message,
    };
    for (const [key, value] of Object.entries(want)) {
      const shown = key in got ? got[key] : values[key];
      if (shown !== value) failures.push(`${label}, after ${command}: ${key} is ${shown}, not ${value}`);
    }
  });
  return session;
}

async function debugCases(folder) {
  const text = fs.readFileSync(path.join(folder, "program.tac"));
  const input = readIfThere(path.join(folder, "input")) || "";
  const expected = fs.readFileSync(path.join(folder, "expected"), "utf8");
  const breakpoint = text.toString().split("\n").findIndex((l) => l.startsWith("*")) + 1;
  // The session starts at the breakpoint in the innermost call, goes back and on again,
  // and runs to the end, writing what tacit writes, once.
  const output = [];
  const request = { type: "debug", id: "start", text, input, breakpoints: [breakpoint] };
  const session = await debugSession(`${folder}`, request, [
    ["debug", { type: "stopped", reason: "breakpoint", line: breakpoint, $0: "2", below: "1" }],
    ["step", { reason: "step", line: breakpoint + 1, product: "2" }],
    ["reverse-step", { line: breakpoint, product: "0" }],
    // Out of the call, to the breakpoint again in its caller.
    ["finish", { reason: "breakpoint", $0: "3", below: "2" }],
    // Back to the call that made this frame, in its caller's.
    ["reverse-finish", { line: breakpoint - 1, $0: "4" }],
    ["continue", { reason: "breakpoint", line: breakpoint, $0: "2" }],
    ["restart", { type: "stopped", reason: "breakpoint", $0: "2" }],
  ]);
  session.breakpoints({ type: "breakpoints", id: "none", lines: [] });
  const messages = [];
  const second = await TacitRuns.debug(createTacitEngine, request, (m) => messages.push(m));
  second.breakpoints({ type: "breakpoints", id: "cleared", lines: [] });
  await second.command({ type: "command", id: "end", command: "continue" });
  for (const m of messages) if (m.type === "output") output.push(m.text);
  const ended = messages[messages.length - 1];
  if (output.join("") !== expected || ended.type !== "ended" || ended.status !== 0) {
    failures.push(`${folder}: a session run to its end wrote ${JSON.stringify(output.join(""))} and ${JSON.stringify(ended)}`);
  }
  // A breakpoint set after the end holds for the run that starts again.
  second.breakpoints({ type: "breakpoints", id: "again", lines: [breakpoint] });
  messages.length = 0;
  await second.command({ type: "command", id: "restart", command: "restart" });
  const restarted = messages.filter((m) => m.type === "stopped").pop();
  if (!restarted || restarted.line !== breakpoint) {
    failures.push(`${folder}: a breakpoint set after the end, then restart: ${JSON.stringify(restarted)}`);
  }
  // A fault stops the session with its report; the run then ends with tacit's status.
  const fault = "func main\n. x\n= x, 4\n/ x, x, 0\n.> x\nendfunc\n";
  await debugSession("a fault", { type: "debug", id: "fault", text: fault, input: "" }, [
    ["debug", { reason: "entry", line: 2, function: "main" }],
    ["continue", { reason: "fault", line: 4, message: "Division by zero.", x: "4" }],
    ["continue", { type: "ended", status: 1, message: "Division by zero." }],
  ]);
  // Without main the run stops at its report before any frame is there.
  const noMain = "func f\nendfunc\n";
  await debugSession("no main", { type: "debug", id: "none", text: noMain, input: "" }, [
    ["debug", { reason: "fault", line: null, message: "Attempt to call an undefined function main" }],
    ["continue", { type: "ended", status: 1 }],
  ]);
}

// The help at places counted in UTF-16 units, as the editor counts them: past a name of
// two-byte characters the columns of bytes and of units part.
async function hoverCases() {
  const engine = await createTacitEngine({});
  const text = "func main\n. été\n. n\n+ n, été, n\nendfunc\n";
  const cases = [
    [4, 1, "```\n+ d, a, b\n```\n`n` receives `été` plus `n`, wrapping around on overflow."],
    [4, 11, "scalar `n`, declared at line 3 in function `main`"],
    [2, 3, "scalar `été`, declared at line 2 in function `main`"],
    [5, 20, null],
  ];
  for (const [line, column, want] of cases) {
    let got;
    TacitRuns.hover(engine, { type: "hover", id: 1, text, line, column }, (m) => (got = m.markdown));
    if (got !== want) failures.push(`hover at ${line}:${column}: ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
  }
}

async function main() {
  if (mode === "run") {
    for (const folder of operands) await runCase(folder);
  } else if (mode === "check") {
    await checkFolder(operands[0]);
  } else if (mode === "hover") {
    await hoverCases();
  } else if (mode === "debug") {
    await debugCases(operands[0]);
  } else if (mode === "profile") {
    await profileCase(operands[0]);
  } else {
    throw new Error(`unknown mode ${mode}`);
  }
  if (failures.length > 0) {
    console.error(failures.join("\n\n"));
    process.exit(1);
  }
}

main().catch((failure) => {
  console.error(failure);
  process.exit(1);
});
