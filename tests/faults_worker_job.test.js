'use strict';
// The asynchronous operation when the host refuses one of its calls, or
// reports a work item as cancelled or failed: what JavaScript sees, and that
// the job gives back everything it took. isSupported() stands for every
// asynchronous export: all of them run on the same job.
const test = require('node:test');
const assert = require('node:assert/strict');
const f = require('./support/napi_faults');

const S = f.status;

const START_CASES = [
  { fn: 'napi_get_undefined', status: S.invalid_arg, code: 'InvalidArg', message: 'Get undefined failed in async_work::run' },
  { fn: 'napi_create_promise', status: S.generic_failure, code: 'GenericFailure', message: 'Create promise failed in async_work::run' },
  { fn: 'napi_create_async_work', status: S.closing, code: 'Closing', message: 'Create async work failed in async_work::run' },
  { fn: 'napi_queue_async_work', status: 23, code: 'Unknown', message: 'Queue async work failed in async_work::run' },
];

// Host statuses handed to the complete step in place of success.
const HOST_FAILURES = [
  { status: S.generic_failure, code: 'GenericFailure' },
  { status: S.would_deadlock, code: 'WouldDeadlock' },
  { status: 1000, code: 'Unknown' },
];

// Settling or deleting refused in the complete step: thrown on the
// JavaScript thread, the settling's error first. `work` sets the host's
// status, `refuse` the calls. The work item is deleted either way; only the
// host's refusal of the deletion leaves it.
const COMPLETION_THROWS = [
  { what: 'resolve refused', refuse: [['napi_resolve_deferred', S.generic_failure]],
    code: 'GenericFailure', message: 'Resolve promise failed', settled: 'pending' },
  { what: 'reject refused', work: S.closing, refuse: [['napi_reject_deferred', S.invalid_arg]],
    code: 'InvalidArg', message: 'Reject promise failed', settled: 'pending' },
  { what: 'reject of the AbortError refused', work: S.cancelled, refuse: [['napi_reject_deferred', S.queue_full]],
    code: 'QueueFull', message: 'Reject AbortError failed', settled: 'pending' },
  { what: 'the AbortError cannot be named', work: S.cancelled, refuse: [['napi_set_named_property', S.object_expected]],
    code: 'ObjectExpected', message: 'Reject AbortError failed', settled: 'pending' },
  { what: 'delete refused', refuse: [['napi_delete_async_work', S.generic_failure]],
    code: 'GenericFailure', message: 'Delete async work failed', settled: 'resolved', workItemsLeft: 1 },
  { what: 'resolve and delete refused',
    refuse: [['napi_resolve_deferred', S.closing], ['napi_delete_async_work', S.generic_failure]],
    code: 'Closing', message: 'Resolve promise failed', settled: 'pending', workItemsLeft: 2 },
];

const scenarios = {
  async start() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = [];
    for (const c of START_CASES) {
      t.clear();
      t.inject(c.fn, 1, c.status);
      const call = f.outcome(() => m.isSupported());
      const calls = t.calls();
      await f.settle();
      results.push({ call, calls, live: t.live() });
    }
    t.clear();
    // Nothing of a failed start lingers: the next call goes through.
    results.push({ next: await m.isSupported(), live: t.live() });
    return results;
  },

  async cancelled() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    t.workStatus(S.cancelled);
    const promise = m.isSupported();
    // The counters see the job while it is in flight.
    const liveInFlight = t.live();
    const rejection = await promise.then(() => 'resolved', (error) => ({
      ...f.errorFacts(error), isError: error instanceof Error, ownName: Object.keys(error).includes('name') }));
    await f.settle();
    return { rejection, liveInFlight, calls: t.calls(), live: t.live() };
  },

  async 'host-failures'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = [];
    for (const c of HOST_FAILURES) {
      t.clear();
      t.workStatus(c.status);
      const rejection = await m.isSupported().then(() => 'resolved', f.errorFacts);
      await f.settle();
      results.push({ rejection, deleted: t.calls().includes('napi_delete_async_work'), live: t.live() });
    }
    return results;
  },

  // One case after the other, each ending in an uncaught exception thrown
  // by the complete step. The handler calls nothing native: while it runs,
  // the host would throw the same exception again from any native call.
  async 'completion-throws'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    let caught;
    process.on('uncaughtException', (error) => caught(error));
    const results = [];
    for (const c of COMPLETION_THROWS) {
      t.clear();
      if (c.work !== undefined) t.workStatus(c.work);
      for (const [fn, status] of c.refuse) t.inject(fn, 1, status);
      const thrown = new Promise((resolve) => {
        caught = (error) => resolve(f.errorFacts(error));
      });
      const state = f.watch(m.isSupported());
      const error = await thrown;
      await f.settle();
      const calls = t.calls();
      results.push({
        error,
        settled: state.settled,
        deleted: calls.some((line) => line.startsWith('napi_delete_async_work')),
        live: t.live(),
      });
    }
    return results;
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test('a job that cannot start throws the failing call\'s text and status, returns no promise, keeps nothing', () => {
  const results = f.scenarioResult(__filename, 'start');
  START_CASES.forEach((c, i) => {
    const { call, calls, live } = results[i];
    assert.deepEqual(call, { threw: { message: c.message, code: c.code } }, c.fn);
    assert.deepEqual(live, f.NOTHING_LIVE, c.fn);
    // The start ends at the refused call; a work item that was made but not
    // queued is taken back.
    const start = calls.slice(0, calls.indexOf(`${c.fn} !${c.status}`) + 1);
    const order = ['napi_get_undefined', 'napi_create_promise', 'napi_create_async_work', 'napi_queue_async_work'];
    assert.deepEqual(start, [...order.slice(0, order.indexOf(c.fn)), `${c.fn} !${c.status}`], c.fn);
    assert.equal(calls.includes('napi_delete_async_work'), c.fn === 'napi_queue_async_work', c.fn);
  });
  assert.deepEqual(results[START_CASES.length], { next: false, live: f.NOTHING_LIVE });
});

test('a cancelled work item rejects with the AbortError', () => {
  const { rejection, liveInFlight, calls, live } = f.scenarioResult(__filename, 'cancelled');
  assert.deepEqual(liveInFlight, { ...f.NOTHING_LIVE, tasks: 1, jobs: 1, workItems: 1 });
  assert.deepEqual(rejection, {
    message: 'AbortError', code: 'Cancelled', name: 'AbortError', isError: true, ownName: true,
  });
  assert.ok(calls.includes('napi_delete_async_work'));
  assert.deepEqual(live, f.NOTHING_LIVE);
});

test('a work item the host reports as failed rejects with that status and no message', () => {
  const results = f.scenarioResult(__filename, 'host-failures');
  assert.deepEqual(results, HOST_FAILURES.map((c) => ({
    rejection: { message: '', code: c.code }, deleted: true, live: f.NOTHING_LIVE,
  })));
});

test('a failed settling or deletion is thrown on the JavaScript thread; the work item is deleted, the job freed, an unsettled promise stays pending', () => {
  const results = f.scenarioResult(__filename, 'completion-throws');
  assert.equal(results.length, COMPLETION_THROWS.length);
  COMPLETION_THROWS.forEach((c, i) => {
    assert.deepEqual(results[i], {
      error: { message: c.message, code: c.code },
      settled: c.settled,
      deleted: true,
      live: { ...f.NOTHING_LIVE, workItems: c.workItemsLeft ?? 0 },
    }, c.what);
  });
});
