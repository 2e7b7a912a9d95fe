'use strict';
// The property keys of an options decode, as the variant's call record shows
// them: every field read makes its own JavaScript key, in every element of a
// list, so a key that the host refuses for one element touches that element
// alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const S = f.status;

const credentials = (count) => Array.from({ length: count }, (_, i) => ({ id: Buffer.from([i]), transports: 4 }));

// Every field is read and the last one, `pin`, is refused: the call throws
// after the whole decode, and nothing after it makes a key.
const OPTIONS = {
  create: (count) => createOptions({
    pubKeyCredParams: Array.from({ length: count }, () => ({ type: 'public-key', alg: -7 })),
    excludeCredentials: credentials(count),
    pin: 0,
  }),
  get: (count) => getOptions({ allowCredentials: credentials(count), pin: 0 }),
};
const ERRORS = {
  create: 'invalid WebAuthn registration options',
  get: 'invalid WebAuthn assertion options',
};
const COUNTS = [1, 2, 64];
// The keys that one more element of each list makes.
const KEYS_PER_COUNT = { create: 1 + 2, get: 2 };

const count = (calls, fn) => calls.filter((line) => line.split(' ')[0] === fn).length;

const scenarios = {
  async keys() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = {};
    for (const ceremony of Object.keys(OPTIONS)) {
      results[ceremony] = COUNTS.map((n) => {
        const options = OPTIONS[ceremony](n);
        t.clear();
        const call = f.outcome(() => m[ceremony](options));
        const calls = t.calls();
        return { call, keys: count(calls, 'napi_create_string_utf8'), elements: count(calls, 'napi_get_element') };
      });
    }
    return results;
  },

  // The key of `transports` refused while the first credential is read: it
  // reads as absent there, and the second credential makes it anew.
  async 'refused-key'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const options = OPTIONS.create(2);
    t.clear();
    f.outcome(() => m.create(options));
    const clean = t.calls();
    // The exclusion list is the second array read; its first element makes
    // the key of `id`, then that of `transports`.
    const list = clean.indexOf('napi_is_array', clean.indexOf('napi_is_array') + 1);
    const nth = count(clean.slice(0, list), 'napi_create_string_utf8') + 2;
    t.clear();
    t.inject('napi_create_string_utf8', nth, S.generic_failure);
    const call = f.outcome(() => m.create(options));
    const refused = t.calls();
    t.clear();
    return {
      call,
      refusedLine: refused.filter((line) => line.startsWith('napi_create_string_utf8')).indexOf(
        `napi_create_string_utf8 !${S.generic_failure}`) + 1,
      nth,
      keys: [count(clean, 'napi_create_string_utf8'), count(refused, 'napi_create_string_utf8')],
      numbers: [count(clean, 'napi_get_value_uint32'), count(refused, 'napi_get_value_uint32')],
    };
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test('a decode makes a key for every field it reads, in every element of its lists', () => {
  const results = f.scenarioResult(__filename, 'keys');
  for (const [ceremony, runs] of Object.entries(results)) {
    for (const run of runs) {
      assert.deepEqual(run.call, { threw: { message: ERRORS[ceremony], code: 'InvalidArg' } }, ceremony);
    }
    // Every element was read ...
    const elements = runs.map((run) => run.elements);
    const lists = ceremony === 'create' ? 2 : 1;
    assert.deepEqual(elements, COUNTS.map((n) => n * lists), ceremony);
    // ... each with keys of its own: `alg` in a pubKeyCredParams element,
    // `id` and `transports` in a credential.
    const perCount = KEYS_PER_COUNT[ceremony];
    const one = runs[0].keys;
    assert.deepEqual(runs.map((run) => run.keys), COUNTS.map((n) => one + (n - 1) * perCount), ceremony);
  }
});

test('a key refused for one credential leaves the next credential\'s own key alone', () => {
  const r = f.scenarioResult(__filename, 'refused-key');
  assert.deepEqual(r.call, { threw: { message: ERRORS.create, code: 'InvalidArg' } });
  assert.equal(r.refusedLine, r.nth, 'the refused call is the key of the first transports');
  // As many keys as without the refusal: the second credential makes its own.
  assert.equal(r.keys[1], r.keys[0]);
  // The first credential's transports went unread, the second's was read.
  assert.equal(r.numbers[1], r.numbers[0] - 1);
});
