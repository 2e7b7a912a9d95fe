'use strict';
// The shell module's asynchronous exports when the host refuses a call: a
// job that cannot start throws as in the WebAuthn module, and a result that
// cannot be made rejects with its step's text and status; either way the
// job gives back everything it held.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const f = require('./support/napi_faults');

const S = f.status;
const NAME = `zanwel-faults-${process.pid}`;

// Each refusal is made after the call returned its promise, so it hits the
// completion step; the value NAME exists while they run.
const REFUSALS = [
  { what: 'the string of a Run value', call: ['getCurrentUserRunValue', NAME],
    fault: ['napi_create_string_utf8', 1, S.string_expected],
    code: 'StringExpected', message: 'Failed to convert the Run value to a JavaScript string' },
  { what: 'the null of a missing Run value', call: ['getCurrentUserRunValue', `${NAME}-missing`],
    fault: ['napi_get_null', 1, S.generic_failure], code: 'GenericFailure', message: 'Failed to get null' },
  { what: 'the undefined of a written value', call: ['setCurrentUserRunValue', { name: NAME, command: 'x.exe' }],
    fault: ['napi_get_undefined', 1, S.closing], code: 'Closing', message: 'Failed to get undefined' },
  { what: 'the undefined of a deleted value', call: ['deleteCurrentUserRunValue', `${NAME}-missing`],
    fault: ['napi_get_undefined', 1, S.invalid_arg], code: 'InvalidArg', message: 'Failed to get undefined' },
];

const scenarios = {
  async shell() {
    const m = require(f.variant.winShell);
    const t = f.testingOf(m);
    await m.setCurrentUserRunValue({ name: NAME, command: 'C:\\app\\app.exe --hidden' });
    const results = [];
    try {
      t.inject('napi_create_async_work', 1, S.queue_full);
      const start = f.outcome(() => m.getCurrentUserRunValue(NAME));
      t.clear();
      await f.settle();
      results.push({ start, live: t.live() });
      for (const c of REFUSALS) {
        const promise = m[c.call[0]](c.call[1]);
        t.inject(...c.fault);
        const outcome = await promise.then((value) => ({ resolved: value }),
          (error) => ({ rejected: f.errorFacts(error) }));
        t.clear();
        await f.settle();
        results.push({ outcome, live: t.live() });
      }
      results.push({ after: await m.getCurrentUserRunValue(NAME) });
    } finally {
      await m.deleteCurrentUserRunValue(NAME);
    }
    return results;
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test('shell jobs: a refused start throws, a refused result rejects, nothing stays live',
  { skip: !fs.existsSync(f.variant.winShell) && 'not built' }, () => {
    const [start, ...rest] = f.scenarioResult(__filename, 'shell');
    assert.deepEqual(start, {
      start: { threw: { message: 'Create async work failed in async_work::run', code: 'QueueFull' } },
      live: f.NOTHING_LIVE,
    });
    REFUSALS.forEach((c, i) => {
      assert.deepEqual(rest[i], { outcome: { rejected: { message: c.message, code: c.code } }, live: f.NOTHING_LIVE },
        c.what);
    });
    // The refused write still wrote: only its result could not be made.
    assert.deepEqual(rest[REFUSALS.length], { after: 'x.exe' });
  });
