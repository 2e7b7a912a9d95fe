'use strict';
// The project's test runner against files whose process dies or hangs: each
// ends at once or at its time limit, as a failure that names the file, and
// the run goes on with the next. Boots a Wine prefix of its own.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { runScript } = require('./scripts');

const fixture = (name) => path.join('tests', 'setup', 'fixtures', name);
// node.exe prints the path with backslashes. Gives the file's time in ms.
function failedFileMs(output, name) {
  const line = new RegExp(`^✖ tests\\\\setup\\\\fixtures\\\\${name.replace(/\./g, '\\.')} \\(([\\d.]+)ms\\)$`, 'm');
  const match = line.exec(output);
  assert.ok(match, `no failure of ${name} in:\n${output}`);
  return Number(match[1]);
}

test('a file that crashes and one that hangs fail by name, and the next file runs', () => {
  const files = ['crashes_on_load.test.js', 'never_settles.test.js', 'passes.test.js'].map(fixture);
  const run = runScript('test', files, { ZANWEL_TEST_TIMEOUT_MS: '10000' });
  const output = `${run.stdout}\n${run.stderr}`;
  assert.notEqual(run.status, 0, output);
  assert.ok(run.seconds < 90, `took ${run.seconds} s:\n${output}`);
  // The crash ends its file at once, not at the time limit.
  assert.ok(failedFileMs(run.stdout, 'crashes_on_load.test.js') < 5000, output);
  assert.ok(failedFileMs(run.stdout, 'never_settles.test.js') >= 10000, output);
  assert.match(run.stdout, /'test timed out after 10000ms'/);
  assert.match(run.stdout, /^✔ still runs after a crashed and a hung file /m);
  assert.match(run.stdout, /^ℹ pass 1$/m);
});
