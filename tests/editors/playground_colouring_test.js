// The playground colours programs with the editors' grammar through a small engine of its own;
// on every program in the tree it must give each character the scopes VS Code's libraries give.
// Usage: node playground_colouring_test.js GRAMMAR PAGE-SOURCES DIR...   (NODE_PATH as for
// grammar_test.js)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const url = require('node:url');
const test = require('node:test');
const assert = require('node:assert');
const { loadGrammar, tokenizeLines } = require('./textmate');

const [grammarPath, pageSources, ...folders] = process.argv.slice(2);

function programsUnder(folder) {
  return fs.readdirSync(folder, { recursive: true }).filter((name) => name.endsWith('.tac')).map((name) => path.join(folder, name));
}

// One entry a character: its scopes joined, as either engine gives them.
function characterScopes(tokens, length, startOf, endOf) {
  const perCharacter = new Array(length).fill('');
  for (const token of tokens) {
    for (let at = startOf(token); at < Math.min(endOf(token), length); at += 1) perCharacter[at] = token.scopes.join(' ');
  }
  return perCharacter;
}

test('the page colours every program as the editors do', async () => {
  const reference = await loadGrammar(grammarPath);
  const { initialStack, tokenizeLine } = await import(url.pathToFileURL(path.join(pageSources, 'grammar_tokens.js')));
  const grammar = JSON.parse(fs.readFileSync(grammarPath, 'utf8'));
  const programs = folders.flatMap(programsUnder);
  assert.ok(programs.length > 0, 'no program found');
  for (const program of programs) {
    const text = fs.readFileSync(program, 'utf8');
    const expected = tokenizeLines(reference, text);
    let stack = initialStack(grammar);
    text
      .split('\n')
      .slice(0, expected.length)
      .forEach((line, index) => {
        const result = tokenizeLine(grammar, line, stack);
        stack = result.stack;
        const mine = characterScopes(result.tokens, line.length, (t) => t.from, (t) => t.to);
        const theirs = characterScopes(expected[index], line.length, (t) => t.startIndex, (t) => t.endIndex);
        for (let at = 0; at < line.length; at += 1) {
          if (mine[at] !== theirs[at]) {
            assert.fail(`${program}:${index + 1}:${at + 1} in ${JSON.stringify(line)}: [${mine[at]}], the editors' [${theirs[at]}]`);
          }
        }
      });
  }
});
