// The TextMate grammar, run by the libraries VS Code itself tokenizes with, must give each
// sample the scopes its .expected file names.
// Usage: node grammar_test.js GRAMMAR SAMPLES-DIR   (NODE_PATH: the extension's node_modules)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert');
const { readExpectations, scopes } = require('./expectations');

const { loadGrammar, tokenizeLines } = require('./textmate');

const [grammarPath, samplesDir] = process.argv.slice(2);

// The scopes, beyond the file's own, of every token that overlaps [start, end).
function scopesOver(tokens, start, end) {
  return tokens
    .filter((token) => token.startIndex < end && token.endIndex > start)
    .map((token) => token.scopes.filter((scope) => scope !== 'source.tacit'));
}

const hasScope = (list, wanted) => list.some((scope) => scope === `${wanted}.tacit`);

const samples = fs.readdirSync(samplesDir).filter((name) => name.endsWith('.tac'));

test('the grammar gives each sample its expected scopes', async (t) => {
  const grammar = await loadGrammar(grammarPath);
  for (const sample of samples) {
    await t.test(sample, () => {
      const text = fs.readFileSync(path.join(samplesDir, sample), 'utf8');
      const tokens = tokenizeLines(grammar, text);
      const expectations = readExpectations(path.join(samplesDir, sample.replace(/\.tac$/, '.expected')), text);
      for (const { line, column, text: word, cls } of expectations) {
        const where = `${sample}:${line}:${column + 1} ${JSON.stringify(word)}`;
        for (const list of scopesOver(tokens[line - 1], column, column + word.length)) {
          if (scopes[cls] === null) {
            assert.deepStrictEqual(list, [], `${where} should be plain`);
          } else {
            assert.ok(hasScope(list, scopes[cls]), `${where} should be ${scopes[cls]}, is [${list}]`);
          }
        }
      }
    });
  }
});

// Immediates are 64-bit: the grammar tells the largest from the first beyond it by their
// digits alone, leading zeros and all.
test('out-of-range immediates are told apart from those in range', async () => {
  const grammar = await loadGrammar(grammarPath);
  const max = 9223372036854775807n;
  const inRange = ['0', '7', '000', max.toString(), `00${max}`, (max - 1n).toString(), '999999999999999999',
    '9223372036854775799', '9123372036854775807', '1000000000000000000'];
  const outOfRange = [(max + 1n).toString(), `0${max + 1n}`, '9223372036854775810', '9300000000000000000',
    '10000000000000000000', '9999999999999999999', '9223372036854775900', '123456789012345678901234'];
  const scopeOf = (digits) => {
    const tokens = tokenizeLines(grammar, `func f\n= x, ${digits}\n`)[1];
    const token = tokens.find((candidate) => candidate.startIndex === 5);
    return token.endIndex === 5 + digits.length ? token.scopes.at(-1) : 'split';
  };
  for (const digits of inRange) assert.strictEqual(scopeOf(digits), 'constant.numeric.integer.tacit', digits);
  for (const digits of outOfRange) assert.strictEqual(scopeOf(digits), 'invalid.illegal.out-of-range.tacit', digits);
});
