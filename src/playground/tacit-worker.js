// The playground's Web Worker: the engine's module runs here, away from the page, which
// stops a run by ending the worker. The messages are those of the playground's protocol
// (README, "The playground"); requests are answered in the order they come.
"use strict";

importScripts("tacit-engine.js", "tacit-debugger.js", "tacit-runs.js");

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
// The debugger's module is larger and slower: it is fetched for the first session only.
const newDebugger = instances(createTacitDebugger, compile("tacit-debugger.wasm"));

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
    debugging = await TacitRuns.debug(newDebugger, request, send);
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
