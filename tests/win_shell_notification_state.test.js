'use strict';
// getUserNotificationState for every answer of the shell. Wine's shell always
// says "accepts-notifications", so the other answers are scripted through
// the test-only variant; the product never looks at the script.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const paths = require('./support/paths');

const SCRIPT = 'ZANWEL_SCRIPT_SHQueryUserNotificationState';
const variant = require(path.join(paths.outDir, 'test-variant', 'zanwel_win_shell.node'));
const product = require(paths.winShellModule);

test.afterEach(() => delete process.env[SCRIPT]);

test('each state the shell reports has its name', () => {
  const cases = [
    [1, 'not-present'], [2, 'busy'], [3, 'running-d3d-full-screen'], [4, 'presentation-mode'],
    [5, 'accepts-notifications'], [6, 'quiet-time'], [7, 'app'],
    [0, 'unknown'], [8, 'unknown'], [-1, 'unknown'], [0x7fffffff, 'unknown'],
  ];
  for (const [state, name] of cases) {
    process.env[SCRIPT] = `0:${state}`;
    assert.equal(variant.getUserNotificationState(42, 'ignored'), name, `state ${state}`);
  }
});

test('any success code counts as success', () => {
  process.env[SCRIPT] = '1:6';  // S_FALSE
  assert.equal(variant.getUserNotificationState(), 'quiet-time');
  process.env[SCRIPT] = '0x7fffffff:7';
  assert.equal(variant.getUserNotificationState(), 'app');
});

test('a failed query throws its code in lower-case hex, and the next call asks again', () => {
  for (const [hr, text] of [['0x80004005', '80004005'], ['0x8007000E', '8007000e'], ['-2147467263', '80004001']]) {
    process.env[SCRIPT] = `${hr}:3`;
    assert.throws(() => variant.getUserNotificationState(), (error) => {
      assert.equal(error.code, 'GenericFailure');
      assert.equal(error.message, `SHQueryUserNotificationState failed (hr 0x${text})`);
      return true;
    });
  }
  process.env[SCRIPT] = '0:2';
  assert.equal(variant.getUserNotificationState(), 'busy');
});

test('the product asks the shell itself', () => {
  process.env[SCRIPT] = '0x80004005:1';
  assert.equal(product.getUserNotificationState(), 'accepts-notifications');
});
