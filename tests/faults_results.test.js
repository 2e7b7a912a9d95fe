'use strict';
// The result objects of create() and get() when the host refuses a call
// while they are made: a host without external memory still gets the same
// bytes, every other refusal rejects the promise with its step's text and
// status and never with part of an object, and nothing the module owned is
// left behind once the host has collected what it was given.
const test = require('node:test');
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const S = f.status;

const BROKER = {
  make: {
    credentialId: Buffer.from('c0ffee0001', 'hex'),
    attestationObject: Buffer.from('a363666d74646e6f6e65', 'hex'),
    transport: 0x10,
  },
  get: {
    credentialId: Buffer.from('cafe01', 'hex'),
    authenticatorData: Buffer.alloc(37, 0x5a),
    signature: Buffer.from('3006020101020101', 'hex'),
    userId: Buffer.from('user-7'),
    transport: 0x4,
  },
};


// What a test compares of a result object: its keys and values in order,
// Buffers as hex.
function resultFacts(result) {
  return Object.entries(result).map(([key, value]) => [key, Buffer.isBuffer(value) ? `buffer:${value.toString('hex')}` : value]);
}

// The refusals, each made after the call returned its promise, so they hit
// the completion step. `nth` counts the calls of that completion.
const REFUSALS = [
  { what: 'an external buffer', ceremony: 'create', faults: [['napi_create_external_buffer', 2, S.generic_failure]],
    code: 'GenericFailure', message: 'Failed to create napi buffer' },
  { what: 'the copy of a refused external buffer', ceremony: 'get',
    faults: [['napi_create_external_buffer', 3, S.no_external_buffers_allowed], ['napi_create_buffer_copy', 1, S.closing]],
    code: 'Closing', message: 'Failed to create napi buffer' },
  { what: 'the empty buffer of an empty clientDataJSON', ceremony: 'create', empty: true,
    faults: [['napi_create_buffer', 1, S.invalid_arg]], code: 'InvalidArg', message: 'Failed to create napi buffer' },
  { what: 'the object', ceremony: 'create', faults: [['napi_create_object', 1, S.queue_full]],
    code: 'QueueFull', message: 'Failed to create object' },
  { what: 'the fixed properties', ceremony: 'get', faults: [['napi_define_properties', 1, S.object_expected]],
    code: 'ObjectExpected', message: 'Failed to define properties' },
  { what: 'the key of userHandle', ceremony: 'get', faults: [['napi_create_string_utf8', 1, 4]],
    code: 'NameExpected', message: 'Failed to create property key with `userHandle`' },
  { what: 'setting userHandle', ceremony: 'get', faults: [['napi_set_property', 1, S.generic_failure]],
    code: 'GenericFailure', message: 'Failed to set property with field `userHandle`' },
  { what: 'the attachment text', ceremony: 'create', faults: [['napi_create_string_utf8', 1, S.string_expected]],
    code: 'StringExpected', message: 'Failed to convert text to JavaScript string' },
  { what: 'setting authenticatorAttachment', ceremony: 'get', faults: [['napi_set_property', 2, 1234]],
    code: 'Unknown', message: 'Failed to set property with field `authenticatorAttachment`' },
  // The edge of the named statuses: 21 and 22 keep their names, 23 has none.
  { what: 'the fixed properties, status 21', ceremony: 'create', faults: [['napi_define_properties', 1, S.would_deadlock]],
    code: 'WouldDeadlock', message: 'Failed to define properties' },
  { what: 'the object, status 22', ceremony: 'get', faults: [['napi_create_object', 1, S.no_external_buffers_allowed]],
    code: 'NoExternalBuffersAllowed', message: 'Failed to create object' },
  { what: 'setting authenticatorAttachment, status 23', ceremony: 'create', faults: [['napi_set_property', 1, 23]],
    code: 'Unknown', message: 'Failed to set property with field `authenticatorAttachment`' },
];

const scenarios = {
  async 'external-memory'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const run = async (refused) => {
      t.clear();
      if (refused) t.inject('napi_create_external_buffer', 0, S.no_external_buffers_allowed);
      const created = await m.create(createOptions());
      const asserted = await m.get(getOptions());
      const calls = t.calls();
      t.clear();
      await f.settle();
      const count = (fn) => calls.filter((line) => line.startsWith(`${fn}`)).length;
      return {
        created: resultFacts(created),
        asserted: resultFacts(asserted),
        // Taken while both objects are still alive.
        liveWhileHeld: t.live(),
        external: count('napi_create_external_buffer'),
        copies: count('napi_create_buffer_copy'),
      };
    };
    const accepted = await run(false);
    const refused = await run(true);
    await f.settle();
    return { accepted, refused, live: t.live() };
  },

  // Many results held at once, then let go: the host's finalizers hand
  // every byte the Buffers showed back to the module.
  async collected() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    let held = [];
    for (let i = 0; i < 100; i += 1) {
      held.push(await m.get(getOptions({ clientDataJSON: Buffer.alloc(4096, i) })));
      held.push(await m.create(createOptions()));
    }
    const whileHeld = t.live();
    const intact = held.every((result, i) => i % 2 === 1 || result.clientDataJSON[0] === i / 2);
    held = null;
    let live = t.live();
    for (let round = 0; round < 20 && live.ownedBytes !== 0; round += 1) {
      await f.settle();
      live = t.live();
    }
    return { whileHeld, intact, live };
  },

  async refusals() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = [];
    for (const c of REFUSALS) {
      t.clear();
      const options = c.ceremony === 'create'
        ? createOptions(c.empty ? { clientDataJSON: Buffer.alloc(0) } : {})
        : getOptions();
      const promise = m[c.ceremony](options);
      for (const [fn, nth, code] of c.faults) t.inject(fn, nth, code);
      const outcome = await promise.then((value) => ({ resolved: resultFacts(value) }),
        (error) => ({ rejected: f.errorFacts(error) }));
      t.clear();
      await f.settle();
      results.push({ outcome, live: t.live() });
    }
    return results;
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test.before(() => {
  broker.installBroker();
  broker.useScenario(BROKER);
});
test.after(() => broker.removeBroker());

test('a host that refuses external memory gets the same bytes, and the module keeps no copy', () => {
  const { accepted, refused, live } = f.scenarioResult(__filename, 'external-memory');
  const hex = (bytes) => `buffer:${bytes.toString('hex')}`;
  assert.deepEqual(accepted.created, [
    ['rawId', hex(BROKER.make.credentialId)], ['attestationObject', hex(BROKER.make.attestationObject)],
    ['clientDataJSON', hex(createOptions().clientDataJSON)], ['authenticatorAttachment', 'platform'],
  ]);
  assert.deepEqual(accepted.asserted, [
    ['rawId', hex(BROKER.get.credentialId)], ['authenticatorData', hex(BROKER.get.authenticatorData)],
    ['signature', hex(BROKER.get.signature)], ['clientDataJSON', hex(getOptions().clientDataJSON)],
    ['userHandle', hex(BROKER.get.userId)], ['authenticatorAttachment', 'cross-platform'],
  ]);
  assert.deepEqual(refused.created, accepted.created);
  assert.deepEqual(refused.asserted, accepted.asserted);
  // Three byte fields of create and five of get: with external memory the
  // Buffers hold the module's own bytes until collected, without it the
  // host copies each one and the module frees its bytes at once.
  assert.deepEqual({ external: accepted.external, copies: accepted.copies }, { external: 8, copies: 0 });
  assert.deepEqual({ external: refused.external, copies: refused.copies }, { external: 8, copies: 8 });
  assert.deepEqual(accepted.liveWhileHeld, { ...f.NOTHING_LIVE, ownedBytes: 8 });
  assert.deepEqual(refused.liveWhileHeld, f.NOTHING_LIVE);
  assert.deepEqual(live, f.NOTHING_LIVE);
});

test('Buffers that the host collects give the module\'s bytes back', () => {
  const { whileHeld, intact, live } = f.scenarioResult(__filename, 'collected');
  // Five byte fields of each get and three of each create.
  assert.deepEqual(whileHeld, { ...f.NOTHING_LIVE, ownedBytes: 100 * 5 + 100 * 3 });
  assert.equal(intact, true);
  assert.deepEqual(live, f.NOTHING_LIVE);
});

test('a refused step of the result rejects with its text and status, never with part of an object', () => {
  const results = f.scenarioResult(__filename, 'refusals');
  REFUSALS.forEach((c, i) => {
    assert.deepEqual(results[i], {
      outcome: { rejected: { message: c.message, code: c.code } },
      live: f.NOTHING_LIVE,
    }, c.what);
  });
});
