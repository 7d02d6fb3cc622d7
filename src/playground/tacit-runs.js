// How the worker drives the engine's module, in a form the tests under node load as well.
//
// A report ends a run as it ends tacit, by ending the module instance, so every run gets an
// instance of its own; `newEngine(settings)` makes one (a promise of the module) with the
// settings given. The program is a file of the instance's own memory file system.
(function (exports) {
  "use strict";

  const programPath = "/program.tac";
  const profilePath = "/profile.svg";

  // Bytes written by the program, handed on as text when a line ends and `interval`
  // milliseconds have passed since the last time, and at the end: a run that writes much
  // sends few messages, one that writes slowly shows each line as it comes.
  class OutputBatch {
    constructor(send, interval) {
      this.send = send;
      this.interval = interval;
      this.bytes = new Uint8Array(1 << 16);
      this.length = 0;
      this.decoder = new TextDecoder();
      this.sent = now();
    }

    byte(value) {
      if (this.length === this.bytes.length) this.flush();
      this.bytes[this.length++] = value;
      if (value === 10 && now() - this.sent >= this.interval) this.flush();
    }

    flush() {
      this.sent = now();
      if (this.length === 0) return;
      const text = this.decoder.decode(this.bytes.subarray(0, this.length), { stream: true });
      this.length = 0;
      if (text !== "") this.send(text);
    }

    end() {
      this.flush();
      const rest = this.decoder.decode();
      if (rest !== "") this.send(rest);
    }
  }

  function now() {
    return performance.now();
  }

  // A report ends the instance with tacit's exit status.
  function exitStatusOf(thrown) {
    if (thrown && thrown.name === "ExitStatus" && typeof thrown.status === "number") {
      return thrown.status;
    }
    throw thrown;
  }

  // The settings of an instance for one run: its input, where its output goes, and where
  // a report is told.
  function runSettings(input, output, errors, ending) {
    const bytes = typeof input === "string" ? new TextEncoder().encode(input) : input || [];
    let read = 0;
    return {
      stdin: () => (read < bytes.length ? bytes[read++] : null),
      stdout: (byte) => output.byte(byte),
      stderr: (byte) => errors.byte(byte),
      runReported: (message, statements) => {
        ending.message = message;
        if (statements >= 0) ending.statements = statements;
      },
    };
  }

  // Runs `text` on `input` as tacit does, `start(engine)` making the run; sends the
  // output as it comes, then gives what the page's `ended` message tells.
  async function endedRun(newEngine, request, send, start) {
    const output = new OutputBatch((text) => send({ type: "output", id: request.id, text }), 16);
    const errors = new OutputBatch(
      (text) => send({ type: "output", id: request.id, text, stream: "stderr" }),
      16,
    );
    const ending = { message: null, statements: null };
    const engine = await newEngine(runSettings(request.input, output, errors, ending));
    engine.FS.writeFile(programPath, request.text);
    const began = now();
    let status;
    try {
      status = start(engine, ending);
    } catch (thrown) {
      status = exitStatusOf(thrown);
    }
    const milliseconds = now() - began;
    output.end();
    errors.end();
    return {
      engine,
      ended: {
        type: "ended",
        id: request.id,
        status,
        message: status === 0 ? null : ending.message,
        statements: ending.statements,
        milliseconds,
      },
    };
  }

  // {type: "run"}: output, then ended.
  async function run(newEngine, request, send) {
    const { ended } = await endedRun(newEngine, request, send, (engine, ending) => {
      const statements = engine.run(programPath, request.count !== false);
      ending.statements = statements >= 0 ? statements : null;
      return 0;
    });
    send(ended);
  }

  // {type: "profile"}: output, the flame graph of tacit-debug --profile=FILE.svg, then ended.
  async function profile(newEngine, request, send) {
    const { engine, ended } = await endedRun(newEngine, request, send, (engine) =>
      engine.profile(programPath, profilePath),
    );
    let svg = null;
    try {
      svg = engine.FS.readFile(profilePath, { encoding: "utf8" });
    } catch (missing) {
      // A run that ended before it started (no main) has no profile.
    }
    send({ type: "profile", id: request.id, svg });
    send(ended);
  }

  // {type: "debug"}: a session of tacit-debug's engine on a module of its own, stopped at
  // the first breakpoint, or at main's first statement where none is given. Gives the
  // session, which takes the commands and breakpoints that follow; every stop is told as
  // `stopped`, the end as `ended`, the output as it comes before them. Restart begins
  // again on a fresh instance, with the breakpoints as they are then.
  async function debug(newDebugger, request, send) {
    let id = request.id;
    let lines = request.breakpoints || [];
    let engine = null;
    let ended = false;
    // Breakpoints changed after the end, which the session takes only once stopped again.
    let changedAfterEnd = false;

    const output = new OutputBatch((text) => send({ type: "output", id, text }), 16);
    const errors = new OutputBatch((text) => send({ type: "output", id, text, stream: "stderr" }), 16);
    const ending = { message: null, statements: null };
    const tellEnd = (status, message, statements) => {
      ended = true;
      send({ type: "ended", id, status, message, statements, milliseconds: null });
    };
    // A report before the session has begun (a program file that cannot be read) ends
    // the instance as it ends tacit.
    const guarded = (step) => {
      try {
        step();
      } catch (thrown) {
        const status = exitStatusOf(thrown);
        output.end();
        tellEnd(status, ending.message, null);
      }
    };
    const setBreakpoints = () => {
      engine._debug_clear_breakpoints();
      const breakpoints = lines.map((line) => {
        const at = engine._debug_breakpoint(line);
        return { line, verified: at !== 0, at: at === 0 ? null : at };
      });
      send({ type: "breakpoints", id, breakpoints });
    };

    async function begin() {
      const settings = runSettings(request.input, output, errors, ending);
      settings.debugStopped = (stop) => {
        output.end();
        errors.end();
        if (stop.reason === "exited") {
          tellEnd(stop.status, stop.message, stop.statements);
        } else {
          ended = false;
          send(Object.assign({ type: "stopped", id }, stop));
        }
      };
      engine = await newDebugger(settings);
      engine.FS.writeFile(programPath, request.text);
      ended = false;
      changedAfterEnd = false;
      guarded(() => {
        engine.debugOpen(programPath, lines.length === 0);
        setBreakpoints();
        engine._debug_start();
      });
    }

    await begin();
    const commands = engine.debugCommands();
    return {
      async command(next) {
        id = next.id;
        if (next.command === "restart") return begin();
        const number = commands.indexOf(next.command);
        if (number < 0) throw new Error(`no debugger command ${next.command}`);
        guarded(() => engine._debug_command(number));
        if (changedAfterEnd && !ended) {
          changedAfterEnd = false;
          setBreakpoints();
        }
      },
      breakpoints(next) {
        id = next.id;
        lines = next.lines || [];
        changedAfterEnd = ended;
        setBreakpoints();
      },
    };
  }

  // V8 starts a module in its baseline code and optimises a function once it has run
  // for a while, but a call under way stays in the code it began in: a long run would
  // stay unoptimised throughout. A few short runs of each loop first, while the page
  // loads, have the optimised code there for the runs that follow; each is a request of
  // its own, so that the page's requests go between them.
  const warmUpProgram = [
    "func main", ". i", ". s", ". c", ". t", ".[] v, 8", "= i, 0", ": top",
    "% t, i, 8", "[]= v, t, i", "=[] t, v, t", "param t", "call twice, t", "+ s, s, t",
    "+ i, i, 1", "< c, i, 200000", "?:= top, c", "endfunc",
    "func twice", ". r", "+ r, $0, $0", "ret r", "endfunc", "",
  ].join("\n");
  // Each loop in turn, tacit's own and the counting one.
  const warmUpRuns = [false, true, false, true, false, true, false, true];

  function warmUp(newEngine, count) {
    return run(newEngine, { id: null, text: warmUpProgram, input: "", count }, () => {});
  }

  // Columns as the editor counts them, in UTF-16 units from 1, from the checker's bytes.
  function lineColumns(text) {
    const lines = text.split("\n");
    const encoder = new TextEncoder();
    return (line, byteColumn) => {
      const shown = lines[line - 1];
      if (shown === undefined || /^[\x00-\x7f]*$/.test(shown)) return byteColumn;
      const bytes = encoder.encode(shown);
      const before = new TextDecoder().decode(bytes.subarray(0, byteColumn - 1));
      return before.length + 1;
    };
  }

  function inColumns(columns, place) {
    const shown = Object.assign({}, place);
    shown.column = columns(place.line, place.column);
    shown.endColumn = columns(place.endLine, place.endColumn);
    return shown;
  }

  // {type: "check"}: the diagnostics of tacit-debug --check, with their notes and fixes.
  function check(engine, request, send) {
    const columns = lineColumns(request.text);
    const diagnostics = engine.check(request.text).map((found) => {
      const shown = inColumns(columns, found);
      shown.notes = found.notes.map((note) => inColumns(columns, note));
      if (found.fix) shown.fix = inColumns(columns, found.fix);
      return shown;
    });
    send({ type: "diagnostics", id: request.id, diagnostics });
  }

  // {type: "hover"}: the language server's hover at line and column (from 1, UTF-16 units);
  // nothing from a module built without it.
  function hover(engine, request, send) {
    const markdown = engine.hover ? engine.hover(request.text, request.line, request.column) : null;
    send({ type: "hover", id: request.id, markdown });
  }

  exports.run = run;
  exports.hover = hover;
  exports.profile = profile;
  exports.check = check;
  exports.debug = debug;
  exports.warmUp = warmUp;
  exports.warmUpRuns = warmUpRuns;
})(typeof module !== "undefined" ? module.exports : (self.TacitRuns = {}));
