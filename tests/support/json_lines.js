'use strict';
// The records a test double appends to its log, one JSON object a line.
const fs = require('node:fs');

function readJsonLines(file) {
  if (!file || !fs.existsSync(file)) return [];
  return fs
    .readFileSync(file, 'utf8')
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => JSON.parse(line));
}

module.exports = { readJsonLines };
