'use strict';
// The owner template that holds every handle of both modules (registry keys,
// libraries, BSTRs, LocalAlloc'd text, COM interfaces, broker records),
// checked against its contract directly: a fault there leaks or double-frees
// whatever it holds, and most product paths never show it.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const paths = require('./support/paths');

const PROGRAM = path.join(paths.doublesDir, 'owner_contract.exe');

const CASES = {
  'move construction takes the handle and releases nothing': 'move-construction',
  'move assignment onto a held owner releases the old handle once, with its own releaser': 'move-assignment',
  'move assignment of an empty owner releases the old handle': 'move-assignment-of-empty',
  'a self-move keeps the handle': 'self-move',
  'put releases first and hands out an empty slot': 'put',
  'release gives the handle up without releasing it': 'release',
  'reset releases once, and reset with a handle takes it': 'reset',
  'an empty owner never calls its releaser': 'empty',
};

function runProgram(args) {
  const ran = spawnSync(PROGRAM, args, { encoding: 'utf8', windowsHide: true });
  if (ran.error) throw new Error(`${PROGRAM} did not run (build it with scripts/build): ${ran.error.message}`);
  return ran;
}

test('every case of the program is checked here', () => {
  const listed = runProgram([]).stdout.split(/\r?\n/).filter(Boolean);
  assert.deepEqual(listed.sort(), Object.values(CASES).sort());
});

for (const [name, id] of Object.entries(CASES)) {
  test(name, () => {
    const ran = runProgram([id]);
    assert.equal(ran.stdout.trim().replace(/\r/g, ''), 'ok', ran.stderr);
    assert.equal(ran.status, 0);
  });
}
