'use strict';
// The two synchronous exports when the host refuses a call while their
// result is made: the call throws the conversion's error with the refused
// call's status and returns nothing. And every export that takes an
// argument when the host refuses to hand it over: it throws, starts nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const S = f.status;

// `nth` counts the calls of one result: getBackendInfo makes the strings of
// target and backend, five booleans, the number, the string of reason, the
// object and its properties, in this order.
const CASES = {
  webauthn: {
    export: 'getBackendInfo',
    faults: [
      { fn: 'napi_create_string_utf8', nth: 1, status: S.string_expected, code: 'StringExpected',
        message: 'Failed to convert text to JavaScript string' },
      { fn: 'napi_create_string_utf8', nth: 3, status: S.generic_failure, code: 'GenericFailure',
        message: 'Failed to convert text to JavaScript string' },
      { fn: 'napi_get_boolean', nth: 4, status: S.invalid_arg, code: 'InvalidArg',
        message: 'Failed to convert boolean to JavaScript value' },
      { fn: 'napi_create_uint32', nth: 1, status: 6, code: 'NumberExpected',
        message: 'Failed to convert unsigned 32-bit number to JavaScript value' },
      { fn: 'napi_create_object', nth: 1, status: S.closing, code: 'Closing', message: 'Failed to create object' },
      { fn: 'napi_define_properties', nth: 1, status: 777, code: 'Unknown', message: 'Failed to define properties' },
    ],
  },
  winShell: {
    export: 'getUserNotificationState',
    faults: [
      { fn: 'napi_create_string_utf8', nth: 1, status: S.queue_full, code: 'QueueFull',
        message: 'Failed to convert the notification state name to a JavaScript string' },
    ],
  },
};

// napi_get_cb_info refused, once per call.
const ARGUMENT_READS = [
  { module: 'webauthn', export: 'create', argument: createOptions, status: S.generic_failure, code: 'GenericFailure' },
  { module: 'webauthn', export: 'get', argument: getOptions, status: S.no_external_buffers_allowed,
    code: 'NoExternalBuffersAllowed' },
  { module: 'winShell', export: 'getCurrentUserRunValue', argument: () => 'name', status: S.invalid_arg,
    code: 'InvalidArg' },
];

const scenarios = {
  'argument-reads'() {
    return ARGUMENT_READS.map((c) => {
      const m = require(f.variant[c.module]);
      const t = f.testingOf(m);
      t.clear();
      t.inject('napi_get_cb_info', 1, c.status);
      // A valid argument: only the refusal can make the call throw.
      const call = f.outcome(() => m[c.export](c.argument()));
      return { call, started: t.calls().some((line) => line.startsWith('napi_create_promise')), live: t.live() };
    });
  },
};
for (const [key, c] of Object.entries(CASES)) {
  scenarios[key] = async () => {
    const m = require(f.variant[key]);
    const t = f.testingOf(m);
    const results = [];
    for (const fault of c.faults) {
      t.inject(fault.fn, fault.nth, fault.status);
      const call = f.outcome(() => m[c.export]());
      t.clear();
      await f.settle();
      results.push({ call, live: t.live() });
    }
    // Nothing stays refused or cached: the next call answers.
    results.push(f.outcome(() => m[c.export]()));
    return results;
  };
}
if (f.runScenarios(__filename, scenarios)) return;

for (const [key, c] of Object.entries(CASES)) {
  test(`${c.export} throws a refused conversion with its status`, { skip: !fs.existsSync(f.variant[key]) && 'not built' }, () => {
    const results = f.scenarioResult(__filename, key);
    c.faults.forEach((fault, i) => {
      assert.deepEqual(results[i], {
        call: { threw: { message: fault.message, code: fault.code } }, live: f.NOTHING_LIVE,
      }, `${fault.fn} #${fault.nth}`);
    });
    assert.deepEqual(results[c.faults.length], { returned: key === 'webauthn' ? 'object' : 'string' });
  });
}

test('a refused argument read throws its status and starts nothing',
  { skip: !fs.existsSync(f.variant.winShell) && 'not built' }, () => {
    const results = f.scenarioResult(__filename, 'argument-reads');
    ARGUMENT_READS.forEach((c, i) => {
      assert.deepEqual(results[i], {
        call: { threw: { message: 'Failed to initialize napi function call.', code: c.code } },
        started: false,
        live: f.NOTHING_LIVE,
      }, c.export);
    });
  });
