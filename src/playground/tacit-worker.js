// The playground's Web Worker: the engine's module runs here, away from the page, which
// stops a run by ending the worker. The messages are those of the playground's protocol
// (README, "The playground"); requests are answered in the order they come.
"use strict";

importScripts("tacit-engine.js", "tacit-runs.js");

// Compiled once; every run instantiates it afresh.
const compiled = (async () => {
  const response = fetch("tacit-engine.wasm");
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (wrongType) {
    // A server that does not say application/wasm.
    return WebAssembly.compile(await (await fetch("tacit-engine.wasm")).arrayBuffer());
  }
})();

function newEngine(settings) {
  return createTacitEngine(
    Object.assign(
      {
        instantiateWasm(imports, receive) {
          compiled
            .then((module) => WebAssembly.instantiate(module, imports).then((i) => receive(i, module)))
            .catch((failure) => send({ type: "error", id: null, text: String(failure) }));
          return {};
        },
      },
      settings,
    ),
  );
}

function send(message) {
  self.postMessage(message);
}

// The checker keeps nothing between calls: one instance serves every check.
let checking = null;

const handlers = {
  check: async (request) => {
    checking = checking || newEngine({});
    TacitRuns.check(await checking, request, send);
  },
  run: (request) => TacitRuns.run(newEngine, request, send),
  profile: (request) => TacitRuns.profile(newEngine, request, send),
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

queue = queue.then(async () => {
  await compiled;
  send({ type: "ready" });
});
