// The built playground in a real browser: headless chromium driven through playwright-core,
// the page served by a static server of the test's own. Each scenario leaves a screenshot,
// also when it fails.
// Usage: node page_test.js PAGE-DIR CHROMIUM ARTIFACTS-DIR SCENARIO [CASE-DIR...]
//   (NODE_PATH: the page's node_modules; exit status 77 where chromium or playwright-core is
//   missing)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const url = require('node:url');
const test = require('node:test');
const assert = require('node:assert');
const { resolveTool } = require('../node_tools');
const { serve } = require('./static_server');

const [pageDir, chromium, artifactsDir, scenario, ...caseDirs] = process.argv.slice(2);
if (!chromium || !fs.existsSync(chromium)) {
  console.log('skipped: chromium is not installed');
  process.exit(77);
}
const { chromium: browserType } = require(resolveTool('playwright-core'));

const readCase = (dir, file, otherwise) => {
  const full = path.join(dir, file);
  return fs.existsSync(full) ? fs.readFileSync(full, 'utf8') : otherwise;
};

async function linkTo(server, work) {
  const { encodeWork } = await import(url.pathToFileURL(path.join(__dirname, '../../src/playground/web/share.js')));
  return `${server.url}#${await encodeWork(work)}`;
}

// Opens a link in `page`, which may be a change of the address's fragment alone, and waits
// for its program to be in the editor.
async function openLink(page, server, work) {
  await page.goto(await linkTo(server, work));
  await page.waitForSelector('html[data-engine="ready"]');
  await page.waitForFunction((text) => document.querySelector('.cm-content').textContent === text.replaceAll('\n', ''), work.program);
}

// A page of a fresh browser context, with its engine loaded; every error it logs fails the test.
async function openPage(browser, address, context) {
  context ??= await browser.newContext();
  const page = await context.newPage();
  page.faults = [];
  page.on('pageerror', (error) => page.faults.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.faults.push(message.text());
  });
  await page.goto(address);
  await page.waitForSelector('html[data-engine="ready"]');
  await page.waitForSelector('.cm-content');
  return page;
}

const editorText = (page) => page.evaluate(() => [...document.querySelectorAll('.cm-content .cm-line')].map((line) => line.textContent).join('\n'));

async function chooseExample(page, name) {
  await page.selectOption('#examples', name);
}

// Runs what the page holds and waits for the end; gives the output and the status line.
async function run(page, button = '#run') {
  await page.click(button);
  await page.waitForFunction(() => document.querySelector('#status').textContent !== '' && !document.querySelector('#run').disabled, null, {
    timeout: 30000,
  });
  return {
    output: await page.textContent('#output'),
    status: await page.textContent('#status'),
  };
}

// The number (from 1) of the editor's first line that matches or holds `selector`.
async function lineNumberOf(page, selector) {
  return page.evaluate((wanted) => {
    const lines = [...document.querySelectorAll('.cm-content .cm-line')];
    const index = lines.findIndex((line) => line.matches(wanted) || line.querySelector(wanted));
    return index + 1;
  }, selector);
}

// Where the character at `line` and `column` (from 1) of the editor is drawn.
function characterCentre(page, line, column) {
  return page.evaluate(
    ([line, column]) => {
      const walker = document.createTreeWalker(document.querySelectorAll('.cm-content .cm-line')[line - 1], NodeFilter.SHOW_TEXT);
      for (let left = column - 1; walker.nextNode(); left -= walker.currentNode.length) {
        if (left >= walker.currentNode.length) continue;
        const range = document.createRange();
        range.setStart(walker.currentNode, left);
        range.setEnd(walker.currentNode, left + 1);
        const box = range.getBoundingClientRect();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      }
      throw new Error(`no character at ${line}:${column}`);
    },
    [line, column],
  );
}

async function clickGutterLine(page, line) {
  const box = await page.locator('.cm-content .cm-line').nth(line - 1).boundingBox();
  const gutter = await page.locator('.cm-breakpoint-gutter').boundingBox();
  await page.mouse.click(gutter.x + gutter.width / 2, box.y + box.height / 2);
}

// The lines (from 1) whose gutter shows a breakpoint.
function breakpointsShown(page) {
  return page.evaluate(() => {
    const lines = [...document.querySelectorAll('.cm-content .cm-line')].map((line) => line.getBoundingClientRect().top);
    return [...document.querySelectorAll('.cm-breakpoint-gutter .cm-gutterElement')]
      .filter((element) => element.textContent === '●' && element.offsetHeight > 0)
      .map((element) => lines.findIndex((top) => Math.abs(top - element.getBoundingClientRect().top) < 2) + 1)
      .filter((line) => line > 0);
  });
}

async function stoppedAt(page) {
  await page.waitForSelector('.cm-stopped-line');
  return page.textContent('.cm-stopped-line');
}

// Presses a command's button and waits for the call stack to change from `previousFrames`
// (or the run to end); gives the call stack's text.
async function command(page, name, previousFrames) {
  await page.click(`#debug-controls [data-command="${name}"]`);
  await page.waitForFunction(
    (before) => document.querySelector('#frames').textContent !== before || document.querySelector('#status').textContent !== '',
    previousFrames,
  );
  return page.textContent('#frames');
}

async function variables(page) {
  return page.$$eval('#variables tr', (rows) => Object.fromEntries(rows.map((row) => [...row.cells].map((cell) => cell.textContent))));
}

const endlessWriter = 'func main\n. i\n: top\n+ i, i, 1\n.> i\n:= top\nendfunc\n';

const scenarios = {
  async load(browser, server) {
    const page = await openPage(browser, server.url);
    assert.match(await editorText(page), /^func main/, 'the page opens with a program');
    const options = await page.$$eval('#examples option', (list) => list.map((option) => option.value).filter(Boolean));
    const expected = fs.readdirSync(caseDirs[0], { withFileTypes: true }).filter((entry) => entry.isDirectory()).map((entry) => entry.name);
    assert.deepStrictEqual(options.sort(), expected.sort(), 'the menu lists every example');
    return page;
  },

  // The editor colours as the grammar says, across lines: an empty line ends a block, so the
  // statement after it is a stray word.
  async colouring(browser, server) {
    const program = 'func main\n. x\n= x, 99999999999999999999\n=[] x, v, $1\nendfunc\n\nfunc f\n\nret 1\n';
    const page = await openPage(browser, await linkTo(server, { program, input: '' }));
    const styleOf = (line, word) =>
      page.evaluate(
        ([line, word]) => {
          const element = [...document.querySelectorAll('.cm-content .cm-line')][line - 1];
          const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
          while (walker.nextNode()) {
            if (walker.currentNode.data === word) {
              const style = getComputedStyle(walker.currentNode.parentElement);
              return `${style.color} ${style.fontWeight} ${style.textDecorationLine}`;
            }
          }
          return null;
        },
        [line, word],
      );
    const invalid = 'rgb(179, 38, 30) 400 underline';
    const cases = [
      [1, 'func', 'rgb(122, 62, 157) 700 none'],
      [1, 'main', 'rgb(11, 122, 117) 700 none'],
      [3, '=', 'rgb(160, 82, 45) 700 none'],
      [3, '99999999999999999999', invalid],
      [4, 'v', 'rgb(46, 125, 50) 400 none'],
      [4, '$1', 'rgb(156, 47, 110) 400 none'],
      [7, 'f', 'rgb(11, 122, 117) 700 none'],
      [9, 'ret', invalid],
    ];
    for (const [line, word, style] of cases) assert.strictEqual(await styleOf(line, word), style, `line ${line}: ${word}`);
    return page;
  },

  // Every example from the menu, then cases that end in a report, each through a link.
  async examples(browser, server) {
    const page = await openPage(browser, server.url);
    const [examplesDir, ...faultCases] = caseDirs;
    for (const name of fs.readdirSync(examplesDir).filter((entry) => fs.statSync(path.join(examplesDir, entry)).isDirectory())) {
      await chooseExample(page, name);
      assert.strictEqual(await page.inputValue('#input'), readCase(path.join(examplesDir, name), 'input', ''), `${name}: its input`);
      const { output, status } = await run(page);
      assert.strictEqual(output, readCase(path.join(examplesDir, name), 'expected'), `${name}: its output`);
      assert.match(status, /^exit status 0 · \d+ statements · [\d.]+ ms$/, `${name}: its status line`);
    }
    for (const dir of faultCases) {
      const work = { program: readCase(dir, 'program.tac'), input: readCase(dir, 'input', '') };
      await openLink(page, server, work);
      const expected = readCase(dir, 'expected');
      const { output, status } = await run(page);
      assert.strictEqual(output, expected, `${dir}: its output`);
      assert.strictEqual(status.split(' · ')[0], `exit status ${readCase(dir, 'status', '0').trim()}`, `${dir}: its status`);
      const report = expected.trimEnd().split('\n').at(-1);
      assert.strictEqual((await page.textContent('#output .report')).trimEnd(), report, `${dir}: the report is marked`);
    }
    return page;
  },

  // The checker's finding appears under the broken line as it is typed.
  async diagnostics(browser, server) {
    const page = await openPage(browser, await linkTo(server, { program: 'func main\n. x\n= x, 1\n.> x\nendfunc\n', input: '' }));
    await page.locator('.cm-content .cm-line').nth(2).click();
    await page.keyboard.press('End');
    await page.keyboard.type('\nfrob x');
    const finding = page.locator('.cm-lintRange-warning').first();
    await finding.waitFor();
    assert.strictEqual(await lineNumberOf(page, '.cm-lintRange-warning'), 4, 'the finding is on the typed line');
    assert.strictEqual(await finding.textContent(), 'frob', 'the finding spans the word');
    await finding.hover();
    const message = await page.locator('.cm-diagnostic-warning').first().evaluate((element) => element.firstChild.textContent);
    assert.strictEqual(message, "unknown mnemonic 'frob' [-Wunknown-mnemonic]", 'the finding as --check words it');

    // A finding with a fix offers it, and taking it clears the finding.
    await openLink(page, server, { program: 'func main\n. count\n= count, 1\n.> cont\nendfunc\n', input: '' });
    const fixable = page.locator('.cm-lintRange-error').first();
    await fixable.waitFor();
    await fixable.hover();
    assert.strictEqual(
      await page.locator('.cm-diagnostic-error').first().evaluate((element) => element.firstChild.textContent),
      "scalar 'cont' is declared on no path to here in function main; did you mean 'count'? [-Wundeclared]",
    );
    await page.locator('.cm-diagnosticAction', { hasText: 'Write count' }).click();
    assert.strictEqual((await editorText(page)).split('\n')[3], '.> count');
    await page.locator('.cm-lintRange-error').waitFor({ state: 'detached' });
    return page;
  },

  // The language server's help on the word under the pointer: a mnemonic, then a name.
  async hover(browser, server) {
    const page = await openPage(browser, await linkTo(server, { program: 'func main\n. x\n= x, 1\n.> x\nendfunc\n', input: '' }));
    const help = page.locator('.tacit-help');
    const helpOn = async (line, column) => {
      await page.mouse.move(0, 0);
      await help.waitFor({ state: 'detached' });
      const { x, y } = await characterCentre(page, line, column);
      await page.mouse.move(x, y);
      await help.waitFor();
      return help.textContent();
    };
    // The language server's words: a code block, then code spans in a sentence.
    assert.strictEqual(await helpOn(3, 1), '= x, aStores the value of 1 in the scalar x.');
    assert.strictEqual(await help.locator('pre').textContent(), '= x, a');
    assert.strictEqual(await help.locator('code').first().textContent(), '1');
    assert.strictEqual(await helpOn(4, 4), 'scalar x, declared at line 2 in function main');
    return page;
  },

  // An endless run streams its output, leaves the checker free, and Stop ends it; the next
  // run works on a fresh engine.
  async stop(browser, server) {
    const page = await openPage(browser, await linkTo(server, { program: endlessWriter, input: '' }));
    await page.click('#run');
    await page.waitForFunction(() => document.querySelector('#output').textContent.length > 1000);
    assert.strictEqual(await page.isEnabled('#stop'), true);
    assert.strictEqual(await page.isEnabled('#run'), false, 'one run at a time');
    // The checker has a worker of its own, which the run does not hold up.
    await page.locator('.cm-content .cm-line').nth(1).click();
    await page.keyboard.press('End');
    await page.keyboard.type('\nfrob');
    await page.locator('.cm-lintRange-warning').waitFor();
    await page.click('#stop');
    assert.strictEqual(await page.textContent('#status'), 'stopped');
    assert.strictEqual(await page.isEnabled('#run'), true);
    await chooseExample(page, 'hello');
    const { output, status } = await run(page);
    assert.strictEqual(output, readCase(path.join(caseDirs[0], 'hello'), 'expected'));
    assert.match(status, /^exit status 0/);
    return page;
  },

  // A breakpoint in the gutter, then next, step back, continue and the frames they show.
  async debug(browser, server) {
    const page = await openPage(browser, server.url);
    await chooseExample(page, 'factorial');
    const lines = (await editorText(page)).split('\n');
    const test = lines.indexOf('<= small, $0, 1') + 1;
    assert.ok(test > 0, 'the example has the line the test stops at');
    // One on a line without a statement moves to the next statement of its function.
    const header = lines.indexOf('func factorial') + 1;
    await clickGutterLine(page, header);
    await clickGutterLine(page, test);
    await page.click('#debug');
    assert.strictEqual(await stoppedAt(page), '. small', 'the session stops where the header\'s breakpoint landed');
    assert.deepStrictEqual(await breakpointsShown(page), [header + 1, test]);
    await clickGutterLine(page, header + 1);
    await command(page, 'continue', await page.textContent('#frames'));
    assert.strictEqual(await stoppedAt(page), '<= small, $0, 1', 'the session stops at the breakpoint');
    let frames = await page.$$eval('#frames li', (items) => items.map((item) => item.textContent));
    assert.deepStrictEqual(frames, [`factorial, line ${test}`, `main, line ${lines.indexOf('call factorial, result') + 1}`]);
    assert.strictEqual((await variables(page)).$0, '20', 'the frame shows its argument');

    // F10 is next.
    await page.keyboard.press('F10');
    await page.waitForFunction(() => document.querySelector('.cm-stopped-line')?.textContent === '?:= base, small');
    await command(page, 'reverse-step', await page.textContent('#frames'));
    assert.strictEqual(await stoppedAt(page), '<= small, $0, 1');

    let where = await command(page, 'next', await page.textContent('#frames'));
    assert.strictEqual(await stoppedAt(page), '?:= base, small');
    assert.strictEqual((await variables(page)).small, '0', 'the comparison has stored its result');
    where = await command(page, 'reverse-step', where);
    assert.strictEqual(await stoppedAt(page), '<= small, $0, 1', 'stepping back returns to the breakpoint');
    await command(page, 'continue', where);
    frames = await page.$$eval('#frames li', (items) => items.map((item) => item.textContent));
    assert.strictEqual(frames.length, 3, 'continue stops at the next call');
    assert.strictEqual((await variables(page)).$0, '19');

    // The caller's frame shows its own values and line.
    await page.click('#frames li:nth-child(2)');
    assert.strictEqual((await variables(page)).$0, '20');
    assert.strictEqual(await stoppedAt(page), 'call factorial, below');

    // Without the breakpoint, finish returns to the caller, and the run ends; the session
    // can still go back from there.
    await clickGutterLine(page, test);
    await command(page, 'finish', await page.textContent('#frames'));
    frames = await page.$$eval('#frames li', (items) => items.map((item) => item.textContent));
    assert.strictEqual(frames.length, 2, `finish returns to the caller: ${frames}`);
    await page.click('#debug-controls [data-command="continue"]');
    await page.waitForFunction(() => document.querySelector('#status').textContent !== '');
    assert.strictEqual(await page.textContent('#output'), readCase(path.join(caseDirs[0], 'factorial'), 'expected'));
    assert.match(await page.textContent('#status'), /^exit status 0/);
    await command(page, 'reverse-step', '');
    assert.strictEqual(await stoppedAt(page), '.> result', 'stepping back from the end');
    assert.strictEqual((await variables(page)).result, '2432902008176640000');

    await page.click('#stop');
    assert.strictEqual(await page.isVisible('#debug-controls'), false, 'Stop ends the session');
    assert.strictEqual(await page.isEnabled('#run'), true);

    // A fault stops the session at its statement, with its report; going on ends the run.
    await openLink(page, server, { program: 'func main\n. x\n.> x\n/ x, 1, 0\nendfunc\n', input: '' });
    await page.click('#debug');
    assert.strictEqual(await stoppedAt(page), '. x', 'without a breakpoint the session stops at main\'s first statement');
    await command(page, 'continue', await page.textContent('#frames'));
    assert.strictEqual(await stoppedAt(page), '/ x, 1, 0');
    assert.strictEqual(await page.textContent('#stop-reason'), 'stopped at line 4: fault, Division by zero.');
    await page.click('#debug-controls [data-command="continue"]');
    await page.waitForFunction(() => document.querySelector('#status').textContent !== '');
    assert.match(await page.textContent('#status'), /^exit status 1/);
    assert.strictEqual(await page.textContent('#output .report'), 'Division by zero.\n');
    return page;
  },

  // A link opens its program and input; edits are kept in the address and in local storage.
  async shared_link(browser, server) {
    // A name beyond ASCII travels too.
    const work = { program: 'func main\n. größe\n.< größe\n* größe, größe, größe\n.> größe\nendfunc\n', input: '12\n' };
    const context = await browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    const page = await openPage(browser, await linkTo(server, work), context);
    assert.strictEqual(await editorText(page), work.program);
    assert.strictEqual(await page.inputValue('#input'), work.input);
    assert.strictEqual((await run(page)).output, '144\n');

    await page.fill('#input', '5\n');
    await page.waitForFunction((before) => location.hash !== before, new URL(page.url()).hash);
    await page.keyboard.press('Control+Enter');
    await page.waitForFunction(() => document.querySelector('#output').textContent === '25\n');
    await page.click('#share');
    await page.waitForFunction(() => document.querySelector('#notice').textContent === 'Link copied.');
    assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), page.url(), 'Share copies the address');
    const shared = await openPage(browser, page.url());
    assert.strictEqual(await shared.inputValue('#input'), '5\n', 'the address follows the input');
    assert.strictEqual((await run(shared)).output, '25\n');

    const again = await openPage(browser, server.url, context);
    assert.strictEqual(await again.inputValue('#input'), '5\n', 'local storage keeps the last work');
    assert.strictEqual(await editorText(again), work.program);

    // A link cut short says so and opens the last work instead.
    const address = page.url();
    const cut = await openPage(browser, address.slice(0, address.length - 8), context);
    assert.match(await cut.textContent('#notice'), /holds no program/);
    assert.strictEqual(await cut.inputValue('#input'), '5\n');
    return cut;
  },

  // The profile of a run as a flame graph, main at its foot.
  async profile(browser, server) {
    const page = await openPage(browser, server.url);
    await chooseExample(page, 'factorial');
    const { output, status } = await run(page, '#profile');
    assert.strictEqual(output, readCase(path.join(caseDirs[0], 'factorial'), 'expected'));
    assert.match(status, /^exit status 0/);
    await page.waitForSelector('#flame:not([hidden])');
    const graph = page.frameLocator('#flame-graph');
    await graph.locator('svg').waitFor();
    assert.match(await graph.locator('svg').textContent(), /factorial/);
    return page;
  },
};

test(`playground: ${scenario}`, async () => {
  assert.ok(scenarios[scenario], `no scenario ${scenario}`);
  fs.mkdirSync(artifactsDir, { recursive: true });
  const server = await serve(pageDir);
  const browser = await browserType.launch({ executablePath: chromium, args: ['--no-sandbox'] });
  let page = null;
  const screenshot = (target) => target?.screenshot({ path: path.join(artifactsDir, `${scenario}.png`), fullPage: true });
  try {
    page = await scenarios[scenario](browser, server);
    await screenshot(page);
    assert.deepStrictEqual(page.faults, [], 'the page logged no error');
  } catch (error) {
    const pages = browser.contexts().flatMap((context) => context.pages());
    await screenshot(pages.at(-1)).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
});
