// The playground's Web Worker: the engine's modules run here, away from the page, which
// stops a run by ending the worker. Requests are answered one at a time, in the order they
// come; each answer carries the request's id.
//
// page -> worker
//   {type: "check", id, text}                 -> diagnostics
//   {type: "hover", id, text, line, column}   -> hover (line, column from 1, UTF-16 units)
//   {type: "run", id, text, input, count}     -> output..., ended (count: false for tacit's
//                                                own loop, faster, without a count)
//   {type: "profile", id, text, input}        -> output..., profile, ended
//   {type: "debug", id, text, input, breakpoints: [line...]}
//                                             -> breakpoints, output..., stopped or ended
//   {type: "command", id, command}            -> output..., stopped or ended; command is one
//       of step, next, finish, continue, reverse-step, reverse-next, reverse-finish,
//       reverse-continue, restart
//   {type: "breakpoints", id, lines}          -> breakpoints
// worker -> page
//   {type: "ready"}   the engine is loaded
//   {type: "diagnostics", id, diagnostics: [{line, column, endLine, endColumn, severity,
//       kind, text, notes: [{line, column, endLine, endColumn, text}], fix?}]}
//   {type: "hover", id, markdown}   null where there is nothing to tell
//   {type: "output", id, text, stream?}   what tacit writes, the report included, as it
//       comes; stream "stderr" for standard error
//   {type: "ended", id, status, message, statements, milliseconds}   message: the report's
//       line, or null
//   {type: "profile", id, svg}   tacit-debug's flame graph, or null
//   {type: "breakpoints", id, breakpoints: [{line, verified, at}]}
//   {type: "stopped", id, reason, line, frames: [{function, line, scalars: [{name, value}],
//       params: [{name, value}], vectors: [{name, length, values}]}], message?, outputKept,
//       historyStart}   values as decimal text; frames from the top
//   {type: "error", id, text}   a failure of the playground itself, never of the program
"use strict";

importScripts("tacit-engine.js", "tacit-runs.js");

// Compiled once, when first wanted; every run instantiates it afresh.
function compile(file) {
  let compiled = null;
  return () => {
    compiled =
      compiled ||
      WebAssembly.compileStreaming(fetch(file)).catch(async () =>
        // A server that does not say application/wasm.
        WebAssembly.compile(await (await fetch(file)).arrayBuffer()),
      );
    return compiled;
  };
}

// A maker of instances of one module, each with the settings it is given.
function instances(factory, compiled) {
  return (settings) =>
    factory(
      Object.assign(
        {
          instantiateWasm(imports, receive) {
            compiled()
              .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
              .catch((failure) => send({ type: "error", id: null, text: String(failure) }));
            return {};
          },
        },
        settings,
      ),
    );
}

const engineModule = compile("tacit-engine.wasm");
const newEngine = instances(createTacitEngine, engineModule);
// The debugger's module is larger and slower: it is loaded for the first session only.
let newDebugger = null;
function debuggerInstances() {
  if (!newDebugger) {
    importScripts("tacit-debugger.js");
    newDebugger = instances(createTacitDebugger, compile("tacit-debugger.wasm"));
  }
  return newDebugger;
}

function send(message) {
  self.postMessage(message);
}

// The checker keeps nothing between calls: one instance serves every check.
let checking = null;
// The debug session that commands go to.
let debugging = null;

function session() {
  if (!debugging) throw new Error("no debug session: a debug request starts one");
  return debugging;
}

// `answer(engine, request, send)` on the checking instance; one that failed is replaced.
async function onChecker(answer, request) {
  checking = checking || newEngine({});
  try {
    answer(await checking, request, send);
  } catch (failure) {
    checking = null;
    throw failure;
  }
}

const handlers = {
  check: (request) => onChecker(TacitRuns.check, request),
  hover: (request) => onChecker(TacitRuns.hover, request),
  run: (request) => TacitRuns.run(newEngine, request, send),
  profile: (request) => TacitRuns.profile(newEngine, request, send),
  debug: async (request) => {
    debugging = await TacitRuns.debug(debuggerInstances(), request, send);
  },
  command: (request) => session().command(request),
  breakpoints: (request) => session().breakpoints(request),
};

// One request at a time: a run blocks the worker until it ends anyway.
let queue = Promise.resolve();

self.onmessage = (event) => {
  const request = event.data;
  queue = queue.then(async () => {
    const handler = handlers[request.type];
    try {
      if (!handler) throw new Error(`no request of type ${request.type}`);
      await handler(request);
    } catch (failure) {
      send({ type: "error", id: request.id, text: String((failure && failure.stack) || failure) });
    }
  });
};

// The warm-up's runs, one at a time, each queued after what the page has asked meanwhile.
function warmUp(runs) {
  if (runs.length === 0) return;
  queue = queue
    .then(() => TacitRuns.warmUp(newEngine, runs[0]))
    .then(() => setTimeout(() => warmUp(runs.slice(1)), 0));
}

queue = queue.then(async () => {
  await engineModule();
  send({ type: "ready" });
  setTimeout(() => warmUp(TacitRuns.warmUpRuns), 0);
});
