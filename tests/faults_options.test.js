'use strict';
// Decoding the options of create() and get() when the host refuses one of
// the calls that read them: whatever the call and its status, the
// napi_pending_exception of no real exception included, the ceremony throws
// its one options error, never nothing, and keeps nothing.
const test = require('node:test');
const assert = require('node:assert/strict');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const S = f.status;

const ERRORS = {
  create: { message: 'invalid WebAuthn registration options', code: 'InvalidArg' },
  get: { message: 'invalid WebAuthn assertion options', code: 'InvalidArg' },
};

// `nth` counts the calls of one decode; `extra` adds fields to the valid
// options, so that an optional field is present and read.
const REFUSALS = [
  { what: 'the key of rpId', ceremony: 'create', fn: 'napi_create_string_utf8', nth: 1, status: S.pending_exception },
  { what: 'reading rpName', ceremony: 'create', fn: 'napi_get_property', nth: 2, status: S.pending_exception },
  { what: 'the type of rpId', ceremony: 'create', fn: 'napi_typeof', nth: 1, status: S.generic_failure },
  { what: 'the length of rpId', ceremony: 'create', fn: 'napi_get_value_string_utf8', nth: 1,
    status: S.pending_exception },
  { what: 'challenge being a Buffer', ceremony: 'create', fn: 'napi_is_buffer', nth: 1, status: S.pending_exception },
  { what: 'the bytes of userId', ceremony: 'create', fn: 'napi_get_buffer_info', nth: 2, status: S.invalid_arg },
  { what: 'pubKeyCredParams being an array', ceremony: 'create', fn: 'napi_is_array', nth: 1,
    status: S.pending_exception },
  { what: 'the length of pubKeyCredParams', ceremony: 'create', fn: 'napi_get_named_property', nth: 1,
    status: S.pending_exception },
  { what: 'the count of pubKeyCredParams', ceremony: 'create', fn: 'napi_get_value_uint32', nth: 1,
    status: S.generic_failure },
  { what: 'an element of pubKeyCredParams', ceremony: 'create', fn: 'napi_get_element', nth: 1,
    status: S.pending_exception },
  { what: 'alg', ceremony: 'create', fn: 'napi_get_value_int32', nth: 1, status: S.pending_exception },
  { what: 'requireResidentKey', ceremony: 'create', extra: { requireResidentKey: true }, fn: 'napi_get_value_bool',
    nth: 1, status: S.pending_exception },
  { what: 'reading rpId', ceremony: 'get', fn: 'napi_get_property', nth: 1, status: S.pending_exception },
  { what: 'the text of rpId', ceremony: 'get', fn: 'napi_get_value_string_utf8', nth: 2, status: S.queue_full },
  { what: 'the bytes of challenge', ceremony: 'get', fn: 'napi_get_buffer_info', nth: 1, status: S.pending_exception },
  { what: 'timeout', ceremony: 'get', extra: { timeout: 1000 }, fn: 'napi_get_value_uint32', nth: 1,
    status: S.pending_exception },
];

const OPTIONS = { create: createOptions, get: getOptions };

const scenarios = {
  async refusals() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = [];
    for (const c of REFUSALS) {
      t.inject(c.fn, c.nth, c.status);
      const call = f.outcome(() => m[c.ceremony](OPTIONS[c.ceremony](c.extra)));
      const refused = t.calls().filter((line) => line.includes(' !'));
      t.clear();
      await f.settle();
      results.push({ call, refused, live: t.live() });
    }
    // Nothing stays refused: the next decode goes through, and its ceremony
    // starts (to fail later, with no broker).
    const next = m.create(createOptions());
    next.catch(() => {});
    results.push(next instanceof Promise);
    return results;
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test('a call refused while the options are decoded throws the ceremony\'s one options error', () => {
  const results = f.scenarioResult(__filename, 'refusals');
  REFUSALS.forEach((c, i) => {
    assert.deepEqual(results[i], {
      call: { threw: ERRORS[c.ceremony] }, refused: [`${c.fn} !${c.status}`], live: f.NOTHING_LIVE,
    }, `${c.ceremony}: ${c.what}`);
  });
  assert.equal(results[REFUSALS.length], true);
});
