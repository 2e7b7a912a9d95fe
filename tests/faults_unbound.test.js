'use strict';
// A Node-API function that the host lacks stays bound to the frame's
// fallback: each call writes its line to stderr and reports success without
// effect, and the module goes on without crashing the host.
const test = require('node:test');
const assert = require('node:assert/strict');
const f = require('./support/napi_faults');

const scenarios = {
  // The work item is never deleted, yet the promise settles and the job
  // lets go of everything it held.
  async 'is-supported-twice'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const answers = [await m.isSupported(), await m.isSupported()];
    await f.settle();
    return { answers, live: t.live() };
  },
  // With no way to ask for a pending exception the module throws its own.
  'backend-info-refused'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    t.inject('napi_create_object', 1, f.status.closing);
    return { call: f.outcome(() => m.getBackendInfo()), live: t.live() };
  },
};
if (f.runScenarios(__filename, scenarios)) return;

const lineOf = (name) => `Node-API symbol ${name} has not been loaded`;
const stderrLines = (run) => run.stderr.split(/\r?\n/).filter((line) => line !== '');

const cases = [
  {
    unbound: 'napi_delete_async_work', scenario: 'is-supported-twice', calls: 2,
    result: { answers: [false, false], live: { ...f.NOTHING_LIVE, workItems: 2 } },
  },
  {
    unbound: 'napi_is_exception_pending', scenario: 'backend-info-refused', calls: 1,
    result: { call: { threw: { message: 'Failed to create object', code: 'Closing' } }, live: f.NOTHING_LIVE },
  },
];

for (const c of cases) {
  test(`unbound ${c.unbound}: one line on stderr per call, and the call goes on`, () => {
    const run = f.runScenario(__filename, c.scenario, { unbound: [c.unbound] });
    assert.equal(run.exitCode, 0, run.stderr);
    assert.deepEqual(run.result, c.result);
    assert.deepEqual(stderrLines(run), Array(c.calls).fill(lineOf(c.unbound)));
    // The call went to the fallback, through the forwarder as every call does.
    assert.equal(run.log.filter((line) => line === c.unbound).length, c.calls);
  });
}

test('with everything bound, stderr stays empty', () => {
  const run = f.runScenario(__filename, 'is-supported-twice');
  assert.equal(run.exitCode, 0);
  assert.deepEqual(run.result, { answers: [false, false], live: f.NOTHING_LIVE });
  assert.equal(run.stderr, '');
});
