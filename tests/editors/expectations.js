// Reads a sample's expectations: lines of LINE, TEXT and CLASS separated by tabs, where TEXT
// (with \t for a tab) is found on that line at or after the end of the line's previous one.
'use strict';
const fs = require('node:fs');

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

module.exports = { readExpectations };
