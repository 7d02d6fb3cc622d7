// The grammar as VS Code runs it: the libraries it tokenizes with, from the extension's
// node_modules (NODE_PATH); a test that needs them is skipped where they are missing.
'use strict';
const fs = require('node:fs');
const { requireTool } = require('../node_tools');

const vsctm = requireTool('vscode-textmate');
const oniguruma = requireTool('vscode-oniguruma');

async function loadGrammar(grammarPath) {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new vsctm.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async () => vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath),
  });
  return registry.loadGrammar('source.tacit');
}

function tokenizeLines(grammar, text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  let state = vsctm.INITIAL;
  return lines.map((line) => {
    const result = grammar.tokenizeLine(line, state);
    state = result.ruleStack;
    return result.tokens;
  });
}

module.exports = { loadGrammar, tokenizeLines };
