'use strict';
// Runs one of the project's scripts the way a user would, from the
// repository root, and times it.
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const root = path.join(__dirname, '..', '..');

function runScript(script, args, env = {}, limitSeconds = 300) {
  // Without this the node.exe under test would take itself for a child of
  // this runner and run no file.
  const { NODE_TEST_CONTEXT, ...outer } = process.env;
  const started = Date.now();
  const run = spawnSync('/bin/bash', [path.join(root, 'scripts', script), ...args], {
    cwd: root,
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...outer, ...env },
    // Only a stop of last resort: the tests want far less.
    timeout: limitSeconds * 1000,
  });
  return { ...run, seconds: (Date.now() - started) / 1000 };
}

module.exports = { root, runScript };
