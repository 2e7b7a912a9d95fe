'use strict';
// scripts/win-node makes its own prefix as the test runner does: a crash
// there ends node.exe at once too. Boots a Wine prefix of its own.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { runScript } = require('./scripts');

test('a crashing node.exe ends at once with the access violation\'s code', (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-win-node-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const crash = "require('./build/win-x64/doubles/crash_on_load.node')";
  const run = runScript('win-node', ['-e', crash], { ZANWEL_WINEPREFIX: path.join(dir, 'prefix') }, 120);
  // Wine hands the low byte of 0xC0000005 to Linux.
  assert.equal(run.status, 0x05, `${run.stdout}\n${run.stderr}`);
  assert.ok(run.seconds < 60, `took ${run.seconds} s`);
  assert.match(run.stderr, /Unhandled page fault on write access/);
});
