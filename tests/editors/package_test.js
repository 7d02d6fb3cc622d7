// Packages the VS Code extension into a .vsix with @vscode/vsce, as it would be shipped, and
// checks that the package holds every file its manifest names.
// Usage: node package_test.js EXTENSION-DIR OUTPUT.vsix
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const { resolveTool } = require('../node_tools');

const [extensionDir, output] = process.argv.slice(2);
const vsce = path.join(path.dirname(resolveTool('@vscode/vsce/package.json')), 'vsce');

function runVsce(...args) {
  const run = spawnSync(process.execPath, [vsce, ...args], { cwd: extensionDir, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  assert.strictEqual(run.status, 0, `vsce ${args.join(' ')}:\n${run.stdout}${run.stderr}`);
  return run.stdout;
}

test('the package holds every file the manifest names', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));
  const packaged = new Set(runVsce('ls').split('\n').filter(Boolean));
  const named = [
    manifest.main,
    ...manifest.contributes.grammars.map((grammar) => grammar.path),
    ...manifest.contributes.languages.map((language) => language.configuration),
    ...Object.keys(manifest.dependencies).map((name) => `node_modules/${name}/package.json`),
  ];
  for (const file of named) assert.ok(packaged.has(path.posix.normalize(file)), `${file} is not packaged`);
});

test('vsce packages the extension', () => {
  fs.rmSync(output, { force: true });
  runVsce('package', '--skip-license', '--allow-missing-repository', '--out', output);
  assert.ok(fs.statSync(output).size > 0);
});
