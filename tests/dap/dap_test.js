// tacit-dap driven by the client library that debug adapters are tested with.
// Usage: node dap_test.js TACIT-DAP PROGRAMS-DIR   (NODE_PATH: the extension's node_modules)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync, spawn } = require('node:child_process');
const { requireTool } = require('../node_tools');

const { DebugClient } = requireTool('@vscode/debugadapter-testsupport');

const [adapter, programsDir] = process.argv.slice(2).map((argument) => path.resolve(argument));
const program = (name) => path.join(programsDir, name);
const square = { program: program('square.tac'), input: program('square.input') };

// A client on a fresh adapter; what the program writes is gathered in `output`. Its
// launch() sends initialize first. An adapter that answers no more is killed at the end.
async function startClient(t) {
  // The client runs a runtime with the executable as its one argument; env runs the
  // adapter itself, with none, as an editor does.
  const client = new DebugClient('env', adapter, 'tacit');
  client.output = '';
  client.on('output', (event) => {
    if (event.body.category === 'stdout') client.output += event.body.output;
  });
  await client.start();
  t.after(async () => {
    await Promise.race([client.stop(), new Promise((resolve) => setTimeout(resolve, 5000).unref())]);
    client.stopAdapter();
  });
  return client;
}

// Launches with `breakpoints` (lines of the program) and runs to the first stop.
async function launchTo(client, launch, lines, reason, line) {
  await Promise.all([
    client.waitForEvent('initialized').then(async () => {
      if (lines.length > 0) {
        await client.setBreakpointsRequest({ source: { path: launch.program }, breakpoints: lines.map((l) => ({ line: l })) });
      }
      await client.configurationDoneRequest();
    }),
    client.launch(launch),
    client.assertStoppedLocation(reason, { path: launch.program, line }),
  ]);
}

async function variablesOf(client, reference, paging = {}) {
  const response = await client.variablesRequest({ variablesReference: reference, ...paging });
  return Object.fromEntries(response.body.variables.map((variable) => [variable.name, variable]));
}

async function scopesOf(client, frameId) {
  const response = await client.scopesRequest({ frameId });
  return Object.fromEntries(response.body.scopes.map((scope) => [scope.name, scope.variablesReference]));
}

test('a launch without breakpoints runs the program on its input to its exit status', async (t) => {
  const client = await startClient(t);
  await Promise.all([
    client.configurationSequence(),
    client.launch(square),
    client.waitForEvent('exited').then((event) => assert.strictEqual(event.body.exitCode, 0)),
    client.waitForEvent('terminated'),
  ]);
  assert.strictEqual(client.output, '49\n');
});

test('a breakpoint stops the run; frames, arguments, scalars and vector elements are shown', async (t) => {
  const client = await startClient(t);
  await launchTo(client, square, [14], 'breakpoint', 14);

  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => [frame.name, frame.line]), [['square', 14], ['main', 8]]);
  assert.strictEqual(trace.body.totalFrames, 2);

  const inSquare = await scopesOf(client, trace.body.stackFrames[0].id);
  assert.strictEqual((await variablesOf(client, inSquare.Arguments)).$0.value, '7');
  assert.strictEqual((await variablesOf(client, inSquare.Scalars)).t.value, '0');

  const inMain = await scopesOf(client, trace.body.stackFrames[1].id);
  const scalars = await variablesOf(client, inMain.Scalars);
  assert.deepStrictEqual([scalars.n.value, scalars.r.value], ['7', '0']);
  assert.deepStrictEqual(await variablesOf(client, inMain.Arguments), {});
  const { v } = await variablesOf(client, inMain.Vectors);
  assert.strictEqual(v.indexedVariables, 20);
  const elements = await variablesOf(client, v.variablesReference, { filter: 'indexed', start: 3, count: 2 });
  assert.deepStrictEqual(Object.keys(elements), ['[3]', '[4]']);
  assert.deepStrictEqual([elements['[3]'].value, elements['[4]'].value], ['7', '0']);

  // A hover asks for a name of the frame.
  const hover = (expression, frameId) => client.evaluateRequest({ expression, frameId, context: 'hover' });
  assert.strictEqual((await hover('$0')).body.result, '7');
  assert.strictEqual((await hover('n', trace.body.stackFrames[1].id)).body.result, '7');
  assert.strictEqual((await hover('v', trace.body.stackFrames[1].id)).body.indexedVariables, 20);
  await assert.rejects(hover('n'), /No scalar or vector n in the current frame/);

  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
});

test('evaluate takes expressions and elements; setVariable changes a scalar, $k or an element', async (t) => {
  const client = await startClient(t);
  await launchTo(client, square, [14], 'breakpoint', 14);
  const trace = await client.stackTraceRequest({ threadId: 1 });
  const [inSquare, inMain] = trace.body.stackFrames.map((frame) => frame.id);
  const evaluate = async (expression, frameId, context) =>
    (await client.evaluateRequest({ expression, frameId, context })).body.result;
  assert.strictEqual(await evaluate('v[3]', inMain, 'hover'), '7');
  assert.strictEqual(await evaluate('v[n - 4] * -2 + 1', inMain, 'watch'), '-13');
  assert.strictEqual(await evaluate('$0 * $0 - 50', inSquare, 'watch'), '-1');
  assert.strictEqual(await evaluate('n == 7 && v[3] > 6', inMain, 'repl'), '1');
  await assert.rejects(evaluate('n / (n - 7)', inMain, 'watch'), /^Error: Division by zero\.$/);
  await assert.rejects(evaluate('v[20]', inMain, 'watch'), /Index 20 is out of range for vector v of 20 elements/);

  const main = await scopesOf(client, inMain);
  const set = async (variablesReference, name, value) =>
    (await client.setVariableRequest({ variablesReference, name, value })).body.value;
  assert.strictEqual(await set(main.Scalars, 'n', 'n * 6'), '42');
  const { v } = await variablesOf(client, main.Vectors);
  assert.strictEqual(await set(v.variablesReference, '[4]', 'n + 1'), '43');
  assert.strictEqual((await variablesOf(client, v.variablesReference, { start: 4, count: 1 }))['[4]'].value, '43');
  await assert.rejects(set(main.Vectors, 'v', '1'), /v is a vector: set var v\[INDEX\] = EXPR sets one element/);
  await assert.rejects(set(main.Scalars, 'n', 'n +'), /A syntax error in expression/);
  // The square is of the changed argument.
  assert.strictEqual(await set((await scopesOf(client, inSquare)).Arguments, '$0', '$0 + 1'), '8');

  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '64\n');
});

test('breakpoints with a condition, a hit count or a log message; one that cannot be is refused', async (t) => {
  const client = await startClient(t);
  const loop = { program: program('loop.tac') };
  const logged = [];
  client.on('output', (event) => { if (event.body.category === 'console') logged.push(event.body.output); });
  const evaluate = async (expression) => (await client.evaluateRequest({ expression, frameId: 1 })).body.result;
  await Promise.all([
    client.waitForEvent('initialized').then(async () => {
      const set = await client.setBreakpointsRequest({
        source: { path: loop.program },
        breakpoints: [
          { line: 6, condition: 'i == 3' },
          { line: 8, logMessage: 'i is {i}, s*10 is {s * 10}, {nothing}' },
          { line: 9, condition: 'i ==' },
          { line: 9, hitCondition: '>2' },
        ],
      });
      assert.deepStrictEqual(set.body.breakpoints.map((b) => b.verified), [true, true, false, false]);
      assert.match(set.body.breakpoints[2].message, /A syntax error in expression/);
      assert.match(set.body.breakpoints[3].message, /a hit count is a whole number/);
      await client.configurationDoneRequest();
    }),
    client.launch(loop),
    client.assertStoppedLocation('breakpoint', { path: loop.program, line: 6 }),
  ]);
  assert.strictEqual(await evaluate('i'), '3');
  assert.deepStrictEqual(logged, [
    'i is 1, s*10 is 10, <No scalar or vector nothing in the current frame.>\n',
    'i is 2, s*10 is 30, <No scalar or vector nothing in the current frame.>\n',
  ]);

  // Counted from the new breakpoint's first hit: i = 4 is the first, i = 5 the second.
  await client.setBreakpointsRequest({ source: { path: loop.program }, breakpoints: [{ line: 6, hitCondition: '2' }] });
  await Promise.all([client.continueRequest({ threadId: 1 }), client.assertStoppedLocation('breakpoint', { line: 6 })]);
  assert.strictEqual(await evaluate('i'), '5');
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '15\n');
});

test('a read that finds no number is told on the console, as tacit-debug warns of it', async (t) => {
  const client = await startClient(t);
  const logged = [];
  client.on('output', (event) => { if (event.body.category === 'console') logged.push(event.body.output); });
  await Promise.all([
    client.configurationSequence(),
    client.launch({ program: square.program }),
    client.waitForEvent('terminated'),
  ]);
  assert.deepStrictEqual(logged, [`${square.program}:5: warning: read at the end of input: n keeps its value\n`]);
  assert.strictEqual(client.output, '0\n');
});

test('a data breakpoint on a scalar or an element stops after the statement that changes it', async (t) => {
  const client = await startClient(t);
  await launchTo(client, square, [7], 'breakpoint', 7);
  const main = await scopesOf(client, 1);
  const info = async (variablesReference, name) =>
    (await client.dataBreakpointInfoRequest({ variablesReference, name })).body;
  const r = await info(main.Scalars, 'r');
  const { v } = await variablesOf(client, main.Vectors);
  const element = await info(v.variablesReference, '[3]');
  assert.strictEqual(element.description, 'v[3]');
  assert.strictEqual((await info(main.Vectors, 'v')).dataId, null);
  const set = await client.setDataBreakpointsRequest({
    breakpoints: [{ dataId: r.dataId }, { dataId: element.dataId }, { dataId: '9:r' }],
  });
  assert.deepStrictEqual(set.body.breakpoints.map((b) => b.verified), [true, true, false]);
  await client.setBreakpointsRequest({ source: { path: square.program }, breakpoints: [] });
  // r changes when square returns into it, after the call.
  await Promise.all([client.continueRequest({ threadId: 1 }), client.assertStoppedLocation('data breakpoint', { line: 9 })]);
  assert.strictEqual((await client.evaluateRequest({ expression: 'r', frameId: 1 })).body.result, '49');
  // The element changes by setVariable, which the watch takes as seen: the run goes on to its end.
  const vectors = await variablesOf(client, (await scopesOf(client, 1)).Vectors);
  await client.setVariableRequest({ variablesReference: vectors.v.variablesReference, name: '[3]', value: '1' });
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
});

test('next goes over a call, step in into it, step out back to the caller', async (t) => {
  const client = await startClient(t);
  await launchTo(client, { ...square, stopOnEntry: true }, [], 'entry', 2);
  const stepTo = (request, line) =>
    Promise.all([request({ threadId: 1 }), client.assertStoppedLocation('step', { path: square.program, line })]);
  for (const line of [3, 4, 5, 6, 7, 8]) await stepTo((args) => client.nextRequest(args), line);
  await stepTo((args) => client.stepInRequest(args), 13);
  await stepTo((args) => client.nextRequest(args), 14);
  await stepTo((args) => client.stepOutRequest(args), 9);
  assert.strictEqual(client.output, '');
  await Promise.all([client.nextRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
});

test('stepBack and reverseContinue go back to where the run was, restart runs it again from the start', async (t) => {
  const client = await startClient(t);
  const capabilities = (await client.initializeRequest()).body;
  assert.deepStrictEqual([capabilities.supportsStepBack, capabilities.supportsRestartRequest], [true, true]);
  client.launch = (launch) => client.launchRequest(launch);
  await launchTo(client, square, [14], 'breakpoint', 14);
  const stopAt = (request, reason, line) =>
    Promise.all([request, client.assertStoppedLocation(reason, { path: square.program, line })]);
  await stopAt(client.stepBackRequest({ threadId: 1 }), 'step', 13);
  await stopAt(client.stepBackRequest({ threadId: 1 }), 'step', 8);
  // Back in main before the call: the frame of square is gone, r not yet returned.
  let trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => frame.name), ['main']);
  assert.strictEqual((await variablesOf(client, (await scopesOf(client, trace.body.stackFrames[0].id)).Scalars)).r.value, '0');
  await stopAt(client.continueRequest({ threadId: 1 }), 'breakpoint', 14);
  await stopAt(client.stepOutRequest({ threadId: 1 }), 'step', 9);
  trace = await client.stackTraceRequest({ threadId: 1 });
  assert.strictEqual((await variablesOf(client, (await scopesOf(client, trace.body.stackFrames[0].id)).Scalars)).r.value, '49');
  const [, back] = await Promise.all([client.reverseContinueRequest({ threadId: 1 }), client.waitForEvent('stopped')]);
  assert.deepStrictEqual([back.body.reason, back.body.hitBreakpointIds], ['breakpoint', [1]]);
  trace = await client.stackTraceRequest({ threadId: 1 });
  assert.strictEqual(trace.body.stackFrames[0].line, 14);
  await stopAt(client.send('restart', {}), 'breakpoint', 14);
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
});

test('stepBack goes into a frame that has returned, a data breakpoint there is followed back, the past stays as it was', async (t) => {
  const client = await startClient(t);
  const said = [];
  client.on('output', (event) => { if (event.body.category === 'console') said.push(event.body.output); });
  await launchTo(client, square, [9], 'breakpoint', 9);
  const stopAt = (request, reason, line) =>
    Promise.all([request, client.assertStoppedLocation(reason, { path: square.program, line })]);
  await stopAt(client.stepBackRequest({ threadId: 1 }), 'step', 15);
  let trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => [frame.name, frame.line]), [['square', 15], ['main', 8]]);
  const top = trace.body.stackFrames[0].id;
  assert.strictEqual((await client.evaluateRequest({ expression: 't + 1', frameId: top })).body.result, '50');
  const scalars = (await scopesOf(client, top)).Scalars;
  await assert.rejects(client.setVariableRequest({ variablesReference: scalars, name: 't', value: '1' }), /past cannot be changed/);
  const { dataId } = (await client.dataBreakpointInfoRequest({ variablesReference: scalars, name: 't' })).body;
  await client.setDataBreakpointsRequest({ breakpoints: [{ dataId }] });
  // t's change at line 14 is where the run stood after it; back again, its declaration.
  await stopAt(client.reverseContinueRequest({ threadId: 1 }), 'data breakpoint', 14);
  assert.strictEqual((await client.evaluateRequest({ expression: 't', frameId: top })).body.result, '0');
  // Back before the call of its frame, the data breakpoint ends and the run stops there.
  await stopAt(client.reverseContinueRequest({ threadId: 1 }), 'step', 8);
  trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => frame.name), ['main']);
  assert.deepStrictEqual(said, ['Watchpoint 2 deleted: going back left the frame of t.\n']);
  // On again from the history: over the call, to where the run stood at its breakpoint.
  await stopAt(client.nextRequest({ threadId: 1 }), 'breakpoint', 9);
  assert.strictEqual(client.output, '');
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
});

test('breakpoints: moved to the next statement, refused where none runs, by function, replaced', async (t) => {
  const client = await startClient(t);
  await client.launch(square);
  const set = await client.setBreakpointsRequest({
    source: { path: square.program },
    breakpoints: [{ line: 11 }, { line: 400 }, { line: 0 }, { line: 9 }],
  });
  assert.deepStrictEqual(set.body.breakpoints.map((b) => [b.verified, b.line]),
    [[true, 13], [false, undefined], [false, undefined], [true, 9]]);
  assert.match(set.body.breakpoints[1].message, /400/);

  const other = await client.setBreakpointsRequest({ source: { path: program('fault.tac') }, breakpoints: [{ line: 2 }] });
  assert.strictEqual(other.body.breakpoints[0].verified, false);

  const functions = await client.setFunctionBreakpointsRequest({ breakpoints: [{ name: 'square' }, { name: 'sqare' }] });
  assert.deepStrictEqual(functions.body.breakpoints.map((b) => [b.verified, b.line]), [[true, 13], [false, undefined]]);
  assert.match(functions.body.breakpoints[1].message, /square/);

  // The line breakpoints give way to a new set: line 13 remains only as the function's.
  await client.setBreakpointsRequest({ source: { path: square.program }, breakpoints: [{ line: 15 }] });
  await Promise.all([client.configurationDoneRequest(), client.assertStoppedLocation('breakpoint', { line: 13 })]);
  await Promise.all([client.continueRequest({ threadId: 1 }), client.assertStoppedLocation('breakpoint', { line: 15 })]);
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('exited')]);
});

test('a client that counts lines from 0 is answered in its count', async (t) => {
  const client = await startClient(t);
  await client.initializeRequest({ adapterID: 'tacit', linesStartAt1: false, columnsStartAt1: false });
  await client.launchRequest(square);
  const set = await client.setBreakpointsRequest({ source: { path: square.program }, breakpoints: [{ line: 13 }, { line: 0 }] });
  assert.deepStrictEqual(set.body.breakpoints.map((b) => b.line), [13, 1]);
  await Promise.all([client.configurationDoneRequest(), client.waitForEvent('stopped')]);
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => [frame.line, frame.column]), [[1, 0]]);
});

test('a fault stops the run with its report, then ends it with its exit status', async (t) => {
  const client = await startClient(t);
  const launch = { program: program('fault.tac') };
  const [, , stopped] = await Promise.all([
    client.configurationSequence(),
    client.launch(launch),
    client.waitForEvent('stopped'),
  ]);
  assert.strictEqual(stopped.body.reason, 'exception');
  assert.strictEqual(stopped.body.text, 'Division by zero.');
  const info = await client.exceptionInfoRequest({ threadId: 1 });
  assert.strictEqual(info.body.description, 'Division by zero.');
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => [frame.name, frame.line]), [['divide', 11], ['main', 6]]);
  assert.strictEqual(client.output, '5\nDivision by zero.\n');
  const [, exited] = await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('exited')]);
  assert.strictEqual(exited.body.exitCode, 1);
});

test('the exception stop carries the notes that lead to the fix', async (t) => {
  const client = await startClient(t);
  const launch = { program: program('callers_name.tac') };
  await Promise.all([client.configurationSequence(), client.launch(launch), client.waitForEvent('stopped')]);
  const info = await client.exceptionInfoRequest({ threadId: 1 });
  assert.strictEqual(info.body.details.message, 'Resolution of argument n failed.');
  assert.strictEqual(info.body.description, [
    'Resolution of argument n failed.',
    `${launch.program}:7: note: no statement of function f declares n`,
    `${launch.program}:2: note: n is declared here, in function main: a function sees only the names of its own frame`,
  ].join('\n'));
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('exited')]);
});

test('a program without main stops at its report with no frame to show', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tacit-dap-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.writeFileSync(path.join(dir, 'nomain.tac'), 'func helper\nendfunc\n');
  const client = await startClient(t);
  const [, , stopped] = await Promise.all([
    client.configurationSequence(),
    client.launch({ program: path.join(dir, 'nomain.tac') }),
    client.waitForEvent('stopped'),
  ]);
  assert.strictEqual(stopped.body.text, 'Attempt to call an undefined function main');
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual([trace.body.stackFrames, trace.body.totalFrames], [[], 0]);
  await assert.rejects(client.evaluateRequest({ expression: 'x' }), /No scalar or vector x/);
  await assert.rejects(client.scopesRequest({ frameId: 1 }), /no frame 1/);
  const [, exited] = await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('exited')]);
  assert.strictEqual(exited.body.exitCode, 1);
});

test('a frame whose function name holds a control byte is named with the byte escaped', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tacit-dap-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.writeFileSync(path.join(dir, 'named.tac'), 'func main\ncall f\x1b[2J\nendfunc\n\nfunc f\x1b[2J\n/ x, 1, 0\nendfunc\n');
  const client = await startClient(t);
  await Promise.all([
    client.configurationSequence(),
    client.launch({ program: path.join(dir, 'named.tac') }),
    client.waitForEvent('stopped'),
  ]);
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.deepStrictEqual(trace.body.stackFrames.map((frame) => frame.name), ['f<U+001B>[2J', 'main']);
});

test('a running program is paused where it is, and terminated', async (t) => {
  const client = await startClient(t);
  await Promise.all([client.configurationSequence(), client.launch({ program: program('endless.tac') })]);
  const [, stopped] = await Promise.all([client.pauseRequest({ threadId: 1 }), client.waitForEvent('stopped')]);
  assert.strictEqual(stopped.body.reason, 'pause');
  const trace = await client.stackTraceRequest({ threadId: 1 });
  assert.ok([2, 3, 4, 5].includes(trace.body.stackFrames[0].line), `stopped at line ${trace.body.stackFrames[0].line}`);
  await client.continueRequest({ threadId: 1 });
  await Promise.all([client.terminateRequest(), client.waitForEvent('terminated')]);
});

test('deep stacks and large vectors come in pages', async (t) => {
  const client = await startClient(t);
  await launchTo(client, { program: program('deep.tac') }, [18], 'breakpoint', 18);
  const top = await client.stackTraceRequest({ threadId: 1, startFrame: 0, levels: 3 });
  assert.strictEqual(top.body.totalFrames, 5002);
  assert.deepStrictEqual(top.body.stackFrames.map((frame) => frame.line), [18, 16, 16]);
  const bottom = await client.stackTraceRequest({ threadId: 1, startFrame: 5000, levels: 10 });
  assert.deepStrictEqual(bottom.body.stackFrames.map((frame) => [frame.name, frame.line]), [['down', 16], ['main', 6]]);
  const outermost = await scopesOf(client, bottom.body.stackFrames[0].id);
  assert.strictEqual((await variablesOf(client, outermost.Arguments)).$0.value, '0');

  const inMain = await scopesOf(client, bottom.body.stackFrames[1].id);
  const { big } = await variablesOf(client, inMain.Vectors);
  assert.strictEqual(big.indexedVariables, 1000000);
  const last = await variablesOf(client, big.variablesReference, { start: 999998, count: 5 });
  assert.deepStrictEqual(Object.entries(last).map(([name, variable]) => [name, variable.value]), [['[999998]', '0'], ['[999999]', '42']]);
});

test('a launch of a file that cannot be read is refused with the reason', async (t) => {
  const client = await startClient(t);
  await client.initializeRequest();
  await assert.rejects(client.launchRequest({ program: program('missing.tac') }), /Cannot open program file .*missing\.tac: No such file/);
  await assert.rejects(client.launchRequest({ program: programsDir }), /Cannot open program file .*Is a directory/);
  await assert.rejects(client.launchRequest({ program: square.program, input: program('missing.input') }),
    /Cannot open input file .*missing\.input/);
  await assert.rejects(client.launchRequest({}), /program/);
  await assert.rejects(client.launchRequest({ program: `${square.program}\u0000x` }), /No such file/);
  await client.launchRequest(square);
  await assert.rejects(client.launchRequest(square), /launched already/);
});

// A named pipe nobody writes, a device without end, a file too large to hold.
function unreadableFiles(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tacit-dap-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const files = { pipe: path.join(dir, 'pipe'), huge: path.join(dir, 'huge.tac') };
  execFileSync('mkfifo', [files.pipe]);
  fs.writeFileSync(files.huge, '');
  fs.truncateSync(files.huge, 128 * 1024 * 1024 + 1);
  return files;
}

// A launch the adapter cannot answer would hold the test for good.
test('a launch of what is no regular file, or of a program too large to hold, is refused with the reason', { timeout: 20000 }, async (t) => {
  const { pipe, huge } = unreadableFiles(t);
  const client = await startClient(t);
  await client.initializeRequest();
  const refused = [
    [{ program: pipe }, /Cannot open program file .*pipe: a named pipe, not a regular file$/],
    [{ program: '/dev/zero' }, /Cannot open program file \/dev\/zero: a device, not a regular file$/],
    [{ program: huge }, /Cannot open program file .*huge\.tac: larger than 128 MiB, the most a launch reads$/],
    [{ program: square.program, input: pipe }, /Cannot open input file .*pipe: a named pipe, not a regular file$/],
    [{ program: square.program, input: '/dev/zero' }, /Cannot open input file \/dev\/zero: a device/],
  ];
  for (const [launch, reason] of refused) await assert.rejects(client.launchRequest(launch), reason, JSON.stringify(launch));
  await client.launchRequest(square);
  await Promise.all([client.configurationDoneRequest(), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
});

test('under "console": "integratedTerminal" the input is typed in a terminal the client runs, else in the debug console', async (t) => {
  const prompt = { program: program('prompt.tac'), console: 'integratedTerminal' };
  const launched = (client) => Promise.all([
    client.waitForEvent('initialized').then(() => client.configurationDoneRequest()),
    client.launchRequest(prompt),
  ]);
  // A client that runs terminals is asked to run one, whose typing is the program's input.
  const client = await startClient(t);
  const asked = new Promise((resolve) => {
    const dispatch = client.dispatch.bind(client);
    client.dispatch = (body) => {
      const message = JSON.parse(body);
      if (message.type === 'request' && message.command === 'runInTerminal') resolve(message.arguments);
      else dispatch(body);
    };
  });
  await client.initializeRequest({ adapterID: 'tacit', linesStartAt1: true, supportsRunInTerminalRequest: true });
  await launched(client);
  const terminal = await asked;
  assert.strictEqual(terminal.kind, 'integrated');
  const [command, ...args] = terminal.args;
  const shell = spawn(command, args, { cwd: terminal.cwd, stdio: ['pipe', 'pipe', 'inherit'] });
  let shown = '';
  shell.stdout.on('data', (data) => { shown += data; });
  const closed = new Promise((resolve) => shell.on('close', resolve));
  shell.stdin.end('41\n');
  await client.waitForEvent('terminated');
  assert.strictEqual(client.output, '0\n41\n');
  await closed;
  assert.match(shown, /Type the input of prompt\.tac here/);
  // One that runs none: the debug console it is, and the console says so.
  const plain = await startClient(t);
  await plain.initializeRequest();
  const said = plain.waitForEvent('output');
  await launched(plain);
  assert.match((await said).body.output, /typed in the debug console after >: the client opens no terminal/);
  await Promise.all([plain.evaluateRequest({ expression: '>41', context: 'repl' }), plain.waitForEvent('terminated')]);
  assert.strictEqual(plain.output, '0\n41\n');
});

test('under "console": "debugConsole" the reads wait for lines typed after > in the debug console', async (t) => {
  const client = await startClient(t);
  const typed = { program: square.program, console: 'debugConsole' };
  await client.initializeRequest();
  const refused = [
    [{ ...typed, input: square.input }, /from the file "input" or is typed \("console"\), not both/],
    [{ ...typed, console: 'externalTerminal' }, /"console" must be "debugConsole"/],
  ];
  for (const [launch, reason] of refused) await assert.rejects(client.launchRequest(launch), reason, JSON.stringify(launch));
  const type = (line) => client.evaluateRequest({ expression: `>${line}`, context: 'repl' });
  await assert.rejects(type('7'), /no program is launched/);
  await Promise.all([
    client.waitForEvent('initialized').then(async () => {
      await client.setBreakpointsRequest({ source: { path: typed.program }, breakpoints: [{ line: 6 }] });
      await client.configurationDoneRequest();
    }),
    client.launchRequest(typed),
  ]);
  // The program runs, held in its read, until a line comes.
  await assert.rejects(client.evaluateRequest({ expression: 'n', context: 'repl' }), /not stopped/);
  await Promise.all([type(' 7 '), client.assertStoppedLocation('breakpoint', { path: typed.program, line: 6 })]);
  const evaluate = async (expression) => (await client.evaluateRequest({ expression, frameId: 1, context: 'repl' })).body.result;
  assert.deepStrictEqual([await evaluate('n'), await evaluate('n * 2')], ['7', '14']);
  // Starting over reads again what was typed.
  await Promise.all([client.restartRequest({}), client.assertStoppedLocation('breakpoint', { path: typed.program, line: 6 })]);
  assert.strictEqual(await evaluate('n'), '7');
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, '49\n');
  await assert.rejects(type('8'), /the program has ended/);
});

test('a > line in the debug console is refused when the launch reads no typed input', async (t) => {
  const client = await startClient(t);
  await launchTo(client, { ...square, stopOnEntry: true }, [], 'entry', 2);
  await assert.rejects(client.evaluateRequest({ expression: '>7', context: 'repl' }),
    /typed only under "console": "debugConsole"/);
  // Elsewhere than the console, > is no marker.
  await assert.rejects(client.evaluateRequest({ expression: '>7', frameId: 1, context: 'watch' }), (error) => !/typed only/.test(error.message));
});

test('requests out of place are refused, and the session goes on', async (t) => {
  const client = await startClient(t);
  await client.initializeRequest();
  await assert.rejects(client.initializeRequest({ adapterID: 'tacit' }), /initialized already/);
  await assert.rejects(client.customRequest('frobnicate'), /unknown request "frobnicate"/);
  await assert.rejects(client.stackTraceRequest({ threadId: 1 }), /no program/);
  await client.launchRequest(square);
  await assert.rejects(client.stackTraceRequest({ threadId: 1 }), /not stopped/);
  await assert.rejects(client.variablesRequest({ variablesReference: 99 }), /not stopped/);
  await Promise.all([client.setBreakpointsRequest({ source: { path: square.program }, breakpoints: [{ line: 14 }] }),
    client.configurationDoneRequest(), client.waitForEvent('stopped')]);
  await assert.rejects(client.variablesRequest({ variablesReference: 99 }), /no variables 99/);
  await assert.rejects(client.scopesRequest({ frameId: 3 }), /no frame 3/);
  await assert.rejects(client.variablesRequest({ variablesReference: 'x' }), /no variables/);
  await assert.rejects(client.exceptionInfoRequest({ threadId: 1 }), /not stopped at a fault/);
  await assert.rejects(client.configurationDoneRequest(), /runs already/);
  await client.setExceptionBreakpointsRequest({ filters: [] });
  const threads = await client.threadsRequest();
  assert.deepStrictEqual(threads.body.threads.map((thread) => thread.id), [1]);
});

// A program of any bytes: NUL, bytes that are no UTF-8, a line of 100 MB.
test('noDebug runs to the end past breakpoints and a report, which comes as output, to its exit status', async (t) => {
  const client = await startClient(t);
  const events = [];
  for (const name of ['stopped', 'exited', 'terminated']) client.on(name, (event) => events.push([name, event.body?.exitCode]));
  const launch = { program: program('fault.tac'), noDebug: true };
  await Promise.all([
    client.waitForEvent('initialized').then(async () => {
      const set = await client.setBreakpointsRequest({ source: { path: launch.program }, breakpoints: [{ line: 4 }] });
      assert.deepStrictEqual(set.body.breakpoints, [{ verified: false, message: 'the program runs without debugging' }]);
      await client.configurationDoneRequest();
    }),
    client.launch(launch),
    client.waitForEvent('terminated'),
  ]);
  assert.deepStrictEqual(events, [['exited', 1], ['terminated', undefined]]);
  assert.strictEqual(client.output, '5\nDivision by zero.\n');

  const endless = await startClient(t);
  await Promise.all([endless.configurationSequence(), endless.launch({ program: program('endless.tac'), noDebug: true })]);
  await assert.rejects(endless.pauseRequest({ threadId: 1 }), /the program runs without debugging/);
  await Promise.all([endless.terminateRequest(), endless.waitForEvent('terminated')]);
});

test('a program of any bytes is run and shown', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tacit-dap-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'bytes.tac');
  const odd = Buffer.from([0x6e, 0x00, 0xff, 0xc3]);
  fs.writeFileSync(file, Buffer.concat([
    Buffer.from('x'.repeat(100 << 20) + '\nfunc main\n. '), odd, Buffer.from('\n= '), odd, Buffer.from(', 3\n.> '), odd,
    Buffer.from('\n'), odd, Buffer.from('\nendfunc\n'),
  ]));
  const client = await startClient(t);
  client.defaultTimeout = 30000;
  await launchTo(client, { program: file }, [5], 'breakpoint', 5);
  const trace = await client.stackTraceRequest({ threadId: 1 });
  const scalars = await variablesOf(client, (await scopesOf(client, trace.body.stackFrames[0].id)).Scalars);
  assert.deepStrictEqual(Object.values(scalars).map((variable) => [variable.name, variable.value]), [['n\u0000\ufffd\ufffd', '3']]);
  await Promise.all([client.continueRequest({ threadId: 1 }), client.waitForEvent('terminated')]);
  assert.strictEqual(client.output, 'Unrecognized mnemonic: n\u0000\ufffd\ufffd\n3\nUnsupported statement type.\n');
});

const framed = (body) => Buffer.concat([Buffer.from(`Content-Length: ${body.length}\r\n\r\n`), body]);

// Below the client library: bytes as they come, for messages no client would send.
function rawSession() {
  const child = spawn(adapter, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffered = Buffer.alloc(0);
  const waiting = [];
  const messages = [];
  const deliver = () => {
    for (;;) {
      const end = buffered.indexOf('\r\n\r\n');
      if (end < 0) return;
      const length = Number(/Content-Length: (\d+)/.exec(buffered.subarray(0, end).toString())[1]);
      if (buffered.length < end + 4 + length) return;
      messages.push(JSON.parse(buffered.subarray(end + 4, end + 4 + length).toString()));
      buffered = buffered.subarray(end + 4 + length);
    }
  };
  child.stdout.on('data', (data) => {
    buffered = Buffer.concat([buffered, data]);
    deliver();
    while (waiting.length > 0 && messages.length > 0) waiting.shift()(messages.shift());
  });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return {
    write: (bytes) => child.stdin.write(bytes),
    request: (seq, command, args) => {
      const body = JSON.stringify({ seq, type: 'request', command, arguments: args });
      child.stdin.write(`Content-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`);
    },
    next: () => new Promise((resolve) => (messages.length > 0 ? resolve(messages.shift()) : waiting.push(resolve))),
    close: () => child.stdin.end(),
    kill: () => child.kill(),
    exited,
  };
}

test('unreadable messages are told of and skipped; a request before initialize is refused', async () => {
  const session = rawSession();
  session.request(1, 'threads');
  const early = await session.next();
  assert.deepStrictEqual([early.request_seq, early.success, early.message], [1, false, 'the first request must be "initialize"']);
  const unreadable = [
    'Content-Length: 5\r\n\r\n{oops',  // no JSON
    'Content-Type: json\r\n\r\n',      // no length
    'Content-Length: -3\r\n\r\n',      // a wrong length
    'Content-Length 4\r\n\r\n',        // no colon
    'Content-Length: 2\r\n\r\n[]',     // JSON, but no request
    'Content-Length: 1\r\n\r\n\u0000',
    framed(Buffer.concat([Buffer.from('{"command": "'), Buffer.from([0xff, 0xfe]), Buffer.from('"}')])),  // no UTF-8
  ];
  for (const bytes of unreadable) {
    session.write(bytes);
    const told = await session.next();
    assert.ok(told.type === 'event' ? told.body.category === 'important' : told.success === false, bytes);
  }
  session.request(2, 'initialize', { adapterID: 'tacit' });
  const answer = await session.next();
  assert.deepStrictEqual([answer.request_seq, answer.success], [2, true]);
  session.close();
  assert.strictEqual(await session.exited, 0);
});

test('a message cut short by the end of input ends the adapter, as does a closed input while a program runs', async () => {
  const cut = rawSession();
  cut.write('Content-Length: 100\r\n\r\n{"seq": 1, "type": "req');
  cut.close();
  assert.strictEqual(await cut.exited, 0);

  const running = rawSession();
  running.request(1, 'initialize', { adapterID: 'tacit' });
  running.request(2, 'launch', { program: program('endless.tac') });
  running.request(3, 'configurationDone');
  for (let seen = 0; seen < 4; ++seen) await running.next();
  running.close();
  assert.strictEqual(await running.exited, 0);
});

test('disconnect and the end of input are served whatever the program does, after a launch of a pipe too',
  { timeout: 30000 }, async (t) => {
    const { pipe } = unreadableFiles(t);
    // Each launch, and what to wait for before the session is ended: the run under way, or stopped.
    const launches = [
      [{ program: program('endless.tac') }, [], 'configurationDone'],
      [{ program: program('square.tac'), input: program('square.input') }, [14], 'stopped'],
      [{ program: program('fault.tac') }, [], 'stopped'],
      [{ program: pipe }, [], 'configurationDone'],
      [{ program: program('square.tac'), input: pipe }, [], 'configurationDone'],
      // What it writes before its read is seen once the read waits for a line.
      [{ program: program('prompt.tac'), console: 'debugConsole' }, [], 'output'],
    ];
    for (const [launch, lines, until] of launches) {
      for (const ending of ['disconnect', 'end of input']) {
        const session = rawSession();
        t.after(() => session.kill());
        session.request(1, 'initialize', { adapterID: 'tacit' });
        session.request(2, 'launch', launch);
        session.request(3, 'setBreakpoints', { source: { path: launch.program }, breakpoints: lines.map((line) => ({ line })) });
        session.request(4, 'configurationDone');
        for (let message = await session.next(); message.event !== until && message.command !== until;) {
          message = await session.next();
        }
        if (ending === 'disconnect') {
          session.request(5, 'disconnect');
          let answer = await session.next();
          while (answer.type !== 'response') answer = await session.next();
          assert.deepStrictEqual([answer.request_seq, answer.success], [5, true]);
        } else {
          session.close();
        }
        assert.strictEqual(await session.exited, 0, `${ending} after ${JSON.stringify(launch)}`);
      }
    }
  });
