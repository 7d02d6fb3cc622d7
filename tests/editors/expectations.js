// Reads a sample's expectations: lines of LINE, TEXT and CLASS separated by tabs, where TEXT
// (with \t for a tab) is found on that line at or after the end of the line's previous one;
// and the grammar's scope that each CLASS stands for.
'use strict';
const fs = require('node:fs');

// The scope each class of the expectations stands for in the grammar.
const scopes = {
  stray: 'invalid.illegal.stray-word',
  func: 'keyword.other.func',
  endfunc: 'keyword.other.endfunc',
  'function-name': 'entity.name.function',
  ignored: 'invalid.illegal.ignored',
  declaration: 'keyword.other.declaration',
  io: 'keyword.other.io',
  assignment: 'keyword.operator.assignment',
  arithmetic: 'keyword.operator.arithmetic',
  comparison: 'keyword.operator.comparison',
  logical: 'keyword.operator.logical',
  'label-keyword': 'keyword.control.label',
  jump: 'keyword.control.jump',
  call: 'keyword.control.call',
  return: 'keyword.control.return',
  scalar: 'variable.other.scalar',
  vector: 'variable.other.vector',
  parameter: 'variable.parameter',
  number: 'constant.numeric.integer',
  'out-of-range': 'invalid.illegal.out-of-range',
  label: 'entity.name.label',
  'jump-target': 'entity.name.label.reference',
  'function-call': 'entity.name.function.call',
  'unknown-mnemonic': 'invalid.illegal.unknown-mnemonic',
  'blank-line': 'invalid.illegal.blank-line',
  'extra-operand': 'invalid.illegal.extra-operand',
  comma: 'punctuation.separator.comma',
  plain: null,
};

function readExpectations(file, sampleText) {
  const lines = sampleText.split('\n');
  const searchFrom = new Map();
  return fs
    .readFileSync(file, 'utf8')
    .split('\n')
    .filter((row) => row !== '' && !row.startsWith('#'))
    .map((row) => {
      const [lineText, escaped, cls] = row.split('\t');
      const line = Number(lineText);
      const text = escaped.replaceAll('\\t', '\t');
      const column = lines[line - 1].indexOf(text, searchFrom.get(line) ?? 0);
      if (column < 0) throw new Error(`${file}: ${JSON.stringify(text)} is not on line ${line}`);
      searchFrom.set(line, column + text.length);
      return { line, column, text, cls };
    });
}

module.exports = { readExpectations, scopes };
