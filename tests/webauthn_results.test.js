'use strict';
// The objects that create() and get() resolve with: their keys and their
// order, the Buffers over the broker's answer, the attachment named from
// the transport, and how failures settle the promise.
const test = require('node:test');
const assert = require('node:assert/strict');
const v8 = require('node:v8');
const vm = require('node:vm');
const broker = require('./support/broker_double');
const paths = require('./support/paths');

const webauthn = require(paths.webauthnModule);
const { createOptions, getOptions } = require('./support/ceremony_options');

const REGISTRATION_KEYS = ['rawId', 'attestationObject', 'clientDataJSON'];
const ASSERTION_KEYS = ['rawId', 'authenticatorData', 'signature', 'clientDataJSON'];


function scenario(object) {
  broker.useScenario(object);
}

test.before(() => {
  broker.installBroker();
  scenario({});
});
test.after(() => broker.removeBroker());

function assertPlainDataProperties(result) {
  for (const key of Object.keys(result)) {
    const descriptor = Object.getOwnPropertyDescriptor(result, key);
    assert.deepEqual(descriptor, { value: result[key], writable: true, enumerable: true, configurable: true }, key);
  }
  assert.equal(Object.getPrototypeOf(result), Object.prototype);
  // Writable and deletable in practice, not only by their attributes.
  const copy = { ...result };
  for (const key of Object.keys(copy)) {
    result[key] = 1;
    assert.equal(result[key], 1, key);
    assert.ok(delete result[key], key);
    assert.equal(key in result, false, key);
  }
}

test('create resolves with rawId, attestationObject, clientDataJSON, then authenticatorAttachment', async () => {
  const credentialId = Buffer.from('00112233445566778899aabbccddeeff0011', 'hex');
  const attestationObject = Buffer.from('a363666d74646e6f6e65', 'hex');
  scenario({ make: { credentialId, attestationObject, transport: 0x10 } });
  const options = createOptions();
  const result = await webauthn.create(options);
  assert.deepEqual(Object.keys(result), [...REGISTRATION_KEYS, 'authenticatorAttachment']);
  for (const key of REGISTRATION_KEYS) assert.ok(Buffer.isBuffer(result[key]), key);
  assert.deepEqual(result.rawId, credentialId);
  assert.deepEqual(result.attestationObject, attestationObject);
  assert.deepEqual(result.clientDataJSON, options.clientDataJSON);
  assert.notEqual(result.clientDataJSON.buffer, options.clientDataJSON.buffer);
  assert.equal(result.authenticatorAttachment, 'platform');
  assertPlainDataProperties(result);
});

test('get resolves with rawId, authenticatorData, signature, clientDataJSON, userHandle, authenticatorAttachment', async () => {
  const fields = {
    credentialId: Buffer.from('cafe01', 'hex'),
    authenticatorData: Buffer.alloc(37, 0x5a),
    signature: Buffer.from('3006020101020101', 'hex'),
    userId: Buffer.from('user-7'),
  };
  scenario({ get: { ...fields, transport: 0x4 } });
  const options = getOptions();
  const result = await webauthn.get(options);
  assert.deepEqual(Object.keys(result), [...ASSERTION_KEYS, 'userHandle', 'authenticatorAttachment']);
  for (const key of [...ASSERTION_KEYS, 'userHandle']) assert.ok(Buffer.isBuffer(result[key]), key);
  assert.deepEqual(
    { rawId: result.rawId, authenticatorData: result.authenticatorData, signature: result.signature,
      clientDataJSON: result.clientDataJSON, userHandle: result.userHandle },
    { rawId: fields.credentialId, authenticatorData: fields.authenticatorData, signature: fields.signature,
      clientDataJSON: options.clientDataJSON, userHandle: fields.userId },
  );
  assert.equal(result.authenticatorAttachment, 'cross-platform');
  assertPlainDataProperties(result);
});

test('the attachment is named from the transport bits; none for 0', async () => {
  const cases = [
    [0x10, 'platform'], [0x11, 'platform'], [0x30, 'platform'],
    [0x1, 'cross-platform'], [0x2, 'cross-platform'], [0x4, 'cross-platform'], [0x8, 'cross-platform'],
    [0x20, 'cross-platform'], [0x80000000, 'cross-platform'], [0, undefined],
  ];
  for (const [transport, name] of cases) {
    scenario({ make: { transport }, get: { transport } });
    const created = await webauthn.create(createOptions());
    const asserted = await webauthn.get(getOptions());
    const label = `transport 0x${transport.toString(16)}`;
    assert.equal(created.authenticatorAttachment, name, label);
    assert.equal(asserted.authenticatorAttachment, name, label);
    assert.equal('authenticatorAttachment' in created, name !== undefined, label);
    assert.equal('authenticatorAttachment' in asserted, name !== undefined, label);
  }
  scenario({});
});

test('userHandle is there only when the broker returns a user id', async () => {
  scenario({ get: { userId: Buffer.alloc(0), transport: 0 } });
  const without = await webauthn.get(getOptions());
  assert.deepEqual(Object.keys(without), ASSERTION_KEYS);
  assert.equal('userHandle' in without, false);

  scenario({ get: { userId: Buffer.alloc(0), transport: 0x10 } });
  assert.deepEqual(Object.keys(await webauthn.get(getOptions())), [...ASSERTION_KEYS, 'authenticatorAttachment']);

  scenario({ get: { userId: Buffer.from([0]), transport: 0 } });
  const oneByte = await webauthn.get(getOptions());
  assert.deepEqual(Object.keys(oneByte), [...ASSERTION_KEYS, 'userHandle']);
  assert.deepEqual(oneByte.userHandle, Buffer.from([0]));
  scenario({});
});

test('clientDataJSON comes back as passed; an empty one as a Buffer of length 0', async () => {
  const large = Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 7) & 0xff));
  for (const clientDataJSON of [Buffer.alloc(0), Buffer.from('{}'), large]) {
    const created = await webauthn.create(createOptions({ clientDataJSON }));
    const asserted = await webauthn.get(getOptions({ clientDataJSON }));
    for (const result of [created, asserted]) {
      assert.ok(Buffer.isBuffer(result.clientDataJSON));
      assert.equal(result.clientDataJSON.length, clientDataJSON.length);
      assert.ok(result.clientDataJSON.equals(clientDataJSON));
    }
  }
});

test('empty byte fields of the broker become empty Buffers, keeping their places', async () => {
  scenario({
    make: { credentialId: Buffer.alloc(0), attestationObject: Buffer.alloc(0) },
    get: { credentialId: Buffer.alloc(0), authenticatorData: Buffer.alloc(0), signature: Buffer.alloc(0) },
  });
  const created = await webauthn.create(createOptions());
  assert.deepEqual(Object.keys(created), [...REGISTRATION_KEYS, 'authenticatorAttachment']);
  for (const key of ['rawId', 'attestationObject']) {
    assert.ok(Buffer.isBuffer(created[key]) && created[key].length === 0, key);
  }
  const asserted = await webauthn.get(getOptions());
  for (const key of ['rawId', 'authenticatorData', 'signature']) {
    assert.ok(Buffer.isBuffer(asserted[key]) && asserted[key].length === 0, key);
  }
  scenario({});
});

test('every result owns its bytes: changing one changes no other', async () => {
  const [a, b] = [await webauthn.create(createOptions()), await webauthn.create(createOptions())];
  const before = Buffer.from(b.rawId);
  a.rawId.fill(0);
  a.clientDataJSON.fill(0);
  assert.deepEqual(b.rawId, before);
  assert.deepEqual(b.clientDataJSON, createOptions().clientDataJSON);
  const c = await webauthn.create(createOptions());
  assert.deepEqual(c.rawId, before);
});

test('two ceremonies in flight settle independently, each with its own result', async () => {
  scenario({ make: { delay: 100 }, get: { delay: 100 } });
  const outcomes = await Promise.all([
    webauthn.create(createOptions({ clientDataJSON: Buffer.from('first') })),
    webauthn.create(createOptions({ clientDataJSON: Buffer.from('second') })),
    webauthn.get(getOptions({ clientDataJSON: Buffer.from('third') })),
  ]);
  assert.deepEqual(outcomes.map((r) => r.clientDataJSON.toString()), ['first', 'second', 'third']);
  scenario({});
});

test('a failed ceremony rejects the promise; it does not throw', async () => {
  scenario({ make: { hr: 0x80004005 }, get: { hr: 0x80004005 } });
  const created = webauthn.create(createOptions());
  const asserted = webauthn.get(getOptions());
  assert.ok(created instanceof Promise && asserted instanceof Promise);
  const failedWith = (context) => (error) => {
    assert.equal(error.code, 'GenericFailure');
    assert.ok(error.message.startsWith(`${context}: `), error.message);
    return true;
  };
  await Promise.all([
    assert.rejects(created, failedWith('WebAuthn registration failed')),
    assert.rejects(asserted, failedWith('WebAuthn authentication failed')),
  ]);
  scenario({});
});

test('Buffers that the host collects give their bytes back without harm', async () => {
  v8.setFlagsFromString('--expose-gc');
  const gc = vm.runInNewContext('gc');
  let collected = 0;
  const registry = new FinalizationRegistry(() => { collected += 1; });
  let count = 0;
  for (let i = 0; i < 200; i += 1) {
    const result = await webauthn.get(getOptions({ clientDataJSON: Buffer.alloc(4096, i) }));
    for (const value of Object.values(result).filter(Buffer.isBuffer)) {
      registry.register(value, count);
      count += 1;
    }
  }
  assert.equal(count, 1000);
  // The last few may stay reachable from this frame; the rest must go.
  const enough = count - 20;
  for (let round = 0; round < 20 && collected < enough; round += 1) {
    gc();
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.ok(collected >= enough, `only ${collected} of ${count} Buffers were collected`);
  // The module and the host are still sound after all those finalizers.
  const after = await webauthn.get(getOptions({ clientDataJSON: Buffer.from('after') }));
  assert.equal(after.clientDataJSON.toString(), 'after');
});
