'use strict';
// Decoding the options of create() and get(): what is refused (always with
// the one message of the ceremony, synchronously, before any broker call),
// in which order fields are read, and what the broker double receives from
// the options that are accepted.
const test = require('node:test');
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');

const webauthn = require(paths.webauthnModule);
const { createOptions, getOptions } = require('./support/ceremony_options');

const MAKE = 'WebAuthNAuthenticatorMakeCredential';
const GET = 'WebAuthNAuthenticatorGetAssertion';

const CREATE_FIELDS = [
  'rpId', 'rpName', 'challenge', 'userId', 'userName', 'userDisplayName', 'clientDataJSON', 'clientDataHash',
  'pubKeyCredParams', 'excludeCredentials', 'timeout', 'authenticatorAttachment', 'userVerification',
  'attestation', 'enterpriseAttestation', 'requireResidentKey', 'preferResidentKey', 'windowHandle', 'pin',
];
const CREATE_REQUIRED = CREATE_FIELDS.slice(0, 9);
const GET_FIELDS = [
  'rpId', 'challenge', 'clientDataJSON', 'clientDataHash', 'allowCredentials', 'timeout',
  'authenticatorAttachment', 'userVerification', 'windowHandle', 'pin',
];
const GET_REQUIRED = GET_FIELDS.slice(0, 4);

const CEREMONIES = {
  create: {
    call: (options, ...rest) => webauthn.create(options, ...rest),
    fields: CREATE_FIELDS,
    required: CREATE_REQUIRED,
    error: { code: 'InvalidArg', message: 'invalid WebAuthn registration options' },
    brokerFunction: MAKE,
    options: createOptions,
  },
  get: {
    call: (options, ...rest) => webauthn.get(options, ...rest),
    fields: GET_FIELDS,
    required: GET_REQUIRED,
    error: { code: 'InvalidArg', message: 'invalid WebAuthn assertion options' },
    brokerFunction: GET,
    options: getOptions,
  },
};


// The same values behind getters that note every read, for the fields of
// both ceremonies, so that a read of the other ceremony's field shows too.
function recorded(values) {
  const reads = [];
  const object = {};
  for (const name of new Set([...CREATE_FIELDS, ...GET_FIELDS, ...Object.keys(values)])) {
    Object.defineProperty(object, name, {
      enumerable: true,
      get() {
        reads.push(name);
        return values[name];
      },
    });
  }
  return { object, reads };
}

function ceremonyCalls(fn) {
  return broker.readCalls().filter((call) => call.function === fn);
}

// One successful ceremony and the broker call it made.
async function brokerCallOf(ceremony, options, ...rest) {
  broker.startLog();
  await CEREMONIES[ceremony].call(options, ...rest);
  const calls = ceremonyCalls(CEREMONIES[ceremony].brokerFunction);
  assert.equal(calls.length, 1);
  return calls[0];
}

function assertRefused(ceremony, options, label) {
  let returned;
  assert.throws(() => { returned = CEREMONIES[ceremony].call(options); }, (error) => {
    assert.ok(error instanceof Error, label);
    assert.deepEqual({ code: error.code, message: error.message }, CEREMONIES[ceremony].error, label);
    return true;
  }, label);
  assert.equal(returned, undefined, label);
}

// Lets a wrongly queued ceremony reach the broker before the log is read.
const settle = () => new Promise((resolve) => setTimeout(resolve, 50));

test.before(() => {
  broker.installBroker();
  broker.useScenario({});
});
test.after(() => broker.removeBroker());

const sparse = (length, filled = {}) => {
  const array = [];
  array.length = length;
  return Object.assign(array, filled);
};
const arrayLike = (element) => ({ 0: element, length: 1 });

// Values of the wrong type for each field; none may be coerced.
const WRONG = {
  rpId: [5, true, Buffer.from('example.com'), new String('example.com'), {}],
  rpName: [5, ['Example']],
  challenge: ['abc', [1, 2, 3], new ArrayBuffer(4), 7],
  userId: ['1234', [1, 2, 3, 4]],
  userName: [1, Buffer.from('alice')],
  userDisplayName: [false, {}],
  clientDataJSON: ['{"type":"webauthn.create"}', { length: 0 }],
  clientDataHash: ['hash', 32],
  pubKeyCredParams: [
    [], [null], [5], [{ alg: '-7' }], [{ alg: true }], sparse(1), [{ alg: -7 }, null], [() => {}], ['x'],
    { alg: -7 }, arrayLike({ alg: -7 }), -7, 'public-key',
  ],
  excludeCredentials: [
    {}, 5, 'id', [null], [{}], [{ id: 'abc' }], [{ id: [1, 2] }], [{ id: Buffer.from('a'), transports: '1' }],
    sparse(1), [{ id: Buffer.from('a') }, 5], arrayLike({ id: Buffer.from('a') }),
  ],
  allowCredentials: [{}, [null], [{ transports: 1 }], [{ id: Buffer.from('a'), transports: true }], sparse(2)],
  timeout: ['1000', true, {}, 5n],
  authenticatorAttachment: ['1', [1]],
  userVerification: [true, '2'],
  attestation: [1n, 'none'],
  enterpriseAttestation: ['0', {}],
  requireResidentKey: [1, 0, 'true'],
  preferResidentKey: ['false', 1],
  windowHandle: [Buffer.alloc(9), 'x', [1, 2], 5, new ArrayBuffer(8)],
  pin: [1234, Buffer.from('1234'), true],
};

for (const [ceremony, { fields, required, options }] of Object.entries(CEREMONIES)) {
  test(`${ceremony}: a missing, undefined or null required field is refused`, async () => {
    broker.startLog();
    for (const name of required) {
      for (const form of ['missing', 'undefined', 'null']) {
        const values = options();
        if (form === 'missing') delete values[name];
        else values[name] = form === 'undefined' ? undefined : null;
        assertRefused(ceremony, values, `${name} ${form}`);
      }
    }
    await settle();
    assert.deepEqual(ceremonyCalls(CEREMONIES[ceremony].brokerFunction), []);
  });

  test(`${ceremony}: a value of the wrong type is refused in every field, and reading stops there`, async () => {
    broker.startLog();
    fields.forEach((name, index) => {
      for (const wrong of WRONG[name]) {
        const label = `${name}: ${typeof wrong} ${String(wrong)}`;
        const { object, reads } = recorded(options({ [name]: wrong }));
        assertRefused(ceremony, object, label);
        assert.deepEqual(reads, fields.slice(0, index + 1), label);
      }
    });
    await settle();
    assert.deepEqual(ceremonyCalls(CEREMONIES[ceremony].brokerFunction), []);
  });

  test(`${ceremony}: with every field valid, each is read once, in order, and nothing else`, async () => {
    const everything = ceremony === 'create'
      ? createOptions({ excludeCredentials: [], timeout: 1, authenticatorAttachment: 0, userVerification: 2,
        attestation: 1, enterpriseAttestation: 0, requireResidentKey: false, preferResidentKey: false,
        windowHandle: Buffer.alloc(0), pin: '1234' })
      : getOptions({ allowCredentials: [], timeout: 1, authenticatorAttachment: 0, userVerification: 2,
        windowHandle: Buffer.alloc(0), pin: '1234' });
    const { object, reads } = recorded(everything);
    await CEREMONIES[ceremony].call(object);
    assert.deepEqual(reads, fields);

    // A proxy sees every property read, names outside the table included.
    const seen = [];
    const proxy = new Proxy(everything, {
      get(target, key, receiver) {
        seen.push(key);
        return Reflect.get(target, key, receiver);
      },
    });
    await CEREMONIES[ceremony].call(proxy);
    assert.deepEqual(seen, fields);
  });

  test(`${ceremony}: a throwing getter's own exception is what the call throws, and no broker call is made`, async () => {
    broker.startLog();
    for (const name of ['rpId', 'clientDataHash', 'timeout', 'pin']) {
      const boom = new RangeError(`getter of ${name}`);
      const values = options({ excludeCredentials: [], allowCredentials: [] });
      Object.defineProperty(values, name, { get() { throw boom; } });
      assert.throws(() => CEREMONIES[ceremony].call(values), (error) => error === boom, name);
    }
    // The same from inside a credential list element.
    const boom = new TypeError('getter of id');
    const element = { get id() { throw boom; } };
    const listName = ceremony === 'create' ? 'excludeCredentials' : 'allowCredentials';
    assert.throws(() => CEREMONIES[ceremony].call(options({ [listName]: [element] })), (e) => e === boom);
    await settle();
    assert.deepEqual(ceremonyCalls(CEREMONIES[ceremony].brokerFunction), []);
  });

  test(`${ceremony}: a value that is no options object throws synchronously and starts nothing`, async () => {
    broker.startLog();
    for (const value of [5, 'options', true, () => {}]) assertRefused(ceremony, value, String(value));
    assert.throws(() => webauthn[ceremony](), Error);
    // Reading a property of undefined or null makes the host raise its own
    // TypeError, which is thrown in place of the options error.
    for (const value of [undefined, null]) {
      assert.throws(() => CEREMONIES[ceremony].call(value), (error) =>
        error instanceof TypeError || error.message === CEREMONIES[ceremony].error.message);
    }
    await settle();
    assert.deepEqual(ceremonyCalls(CEREMONIES[ceremony].brokerFunction), []);
  });

  test(`${ceremony}: a sparse array claiming 2**32 - 1 elements fails at its first hole, at once`, { timeout: 20000 }, () => {
    const lists = ceremony === 'create'
      ? {
        pubKeyCredParams: [sparse(2 ** 32 - 1), sparse(2 ** 32 - 1, { 0: { alg: -7 } })],
        excludeCredentials: [sparse(2 ** 32 - 1), sparse(2 ** 32 - 1, { 0: { id: Buffer.from('a') } })],
      }
      : { allowCredentials: [sparse(2 ** 32 - 1), sparse(2 ** 32 - 1, { 0: { id: Buffer.from('a') } })] };
    for (const [name, arrays] of Object.entries(lists)) {
      for (const array of arrays) {
        const started = process.hrtime.bigint();
        assertRefused(ceremony, options({ [name]: array }), name);
        assert.ok(process.hrtime.bigint() - started < 1_000_000_000n, `${name} took too long`);
      }
    }
  });

  test(`${ceremony}: a byte option that the broker's 32-bit count cannot carry is refused, not cut`, (t) => {
    let huge;
    try {
      huge = Buffer.allocUnsafe(2 ** 32);
    } catch {
      t.skip('no room for a 4 GiB Buffer');
      return;
    }
    const listName = ceremony === 'create' ? 'excludeCredentials' : 'allowCredentials';
    const cases = { clientDataJSON: huge, [listName]: [{ id: Buffer.from('ok') }, { id: huge }] };
    if (ceremony === 'create') cases.userId = huge;
    for (const [name, value] of Object.entries(cases)) assertRefused(ceremony, options({ [name]: value }), name);
  });
}

test('a text that reaches the broker NUL-terminated may not hold U+0000', async () => {
  broker.startLog();
  const evil = 'bank.example\u0000.evil.example';
  for (const name of ['rpId', 'rpName', 'userName', 'userDisplayName']) {
    assertRefused('create', createOptions({ [name]: evil }), name);
    assertRefused('create', createOptions({ [name]: '\u0000' }), `${name} alone`);
  }
  assertRefused('get', getOptions({ rpId: evil }), 'get rpId');
  assertRefused('get', getOptions({ rpId: 'example.com\u0000' }), 'get rpId at the end');
  await settle();
  assert.deepEqual(ceremonyCalls(MAKE), []);
  assert.deepEqual(ceremonyCalls(GET), []);
  // pin never reaches the broker: it is taken as it is.
  await webauthn.create(createOptions({ pin: '12\u000034' }));
  await webauthn.get(getOptions({ pin: '12\u000034' }));
});

const MAKE_OPTION_DEFAULTS = {
  dwTimeoutMilliseconds: 0,
  dwAuthenticatorAttachment: 0,
  dwUserVerificationRequirement: 2,
  dwAttestationConveyancePreference: 1,
  dwEnterpriseAttestation: 0,
  bRequireResidentKey: 0,
  bPreferResidentKey: 0,
  CredentialList: { cCredentials: 0, pCredentials: null },
};
const GET_OPTION_DEFAULTS = {
  dwTimeoutMilliseconds: 0,
  dwAuthenticatorAttachment: 0,
  dwUserVerificationRequirement: 2,
  CredentialList: { cCredentials: 0, pCredentials: null },
};
const pick = (object, keys) => Object.fromEntries(keys.map((key) => [key, object[key]]));
const hex = (buffer) => buffer.toString('hex');
// The ids of a broker credential list, as hex ('' for an empty one).
const idsOf = (list) => ({ count: list.cCredentials, ids: (list.pCredentials ?? []).map((c) => (c.cbId ? c.pbId : '')) });

test('create: optional fields that are missing or null take their defaults', async () => {
  const keys = Object.keys(MAKE_OPTION_DEFAULTS);
  const missing = await brokerCallOf('create', createOptions());
  assert.deepEqual(pick(missing.options, keys), MAKE_OPTION_DEFAULTS);
  const nulls = Object.fromEntries(CREATE_FIELDS.slice(9).map((name) => [name, null]));
  const nulled = await brokerCallOf('create', createOptions(nulls));
  assert.deepEqual(pick(nulled.options, keys), MAKE_OPTION_DEFAULTS);
  const undefineds = Object.fromEntries(CREATE_FIELDS.slice(9).map((name) => [name, undefined]));
  const undefinedCall = await brokerCallOf('create', createOptions(undefineds));
  assert.deepEqual(pick(undefinedCall.options, keys), MAKE_OPTION_DEFAULTS);
});

test('get: optional fields that are missing or null take their defaults', async () => {
  const keys = Object.keys(GET_OPTION_DEFAULTS);
  const missing = await brokerCallOf('get', getOptions());
  assert.deepEqual(pick(missing.options, keys), GET_OPTION_DEFAULTS);
  const nulls = Object.fromEntries(GET_FIELDS.slice(4).map((name) => [name, null]));
  const nulled = await brokerCallOf('get', getOptions(nulls));
  assert.deepEqual(pick(nulled.options, keys), GET_OPTION_DEFAULTS);
});

test('create: every accepted value reaches the broker unchanged', async () => {
  const ids = [Buffer.from('first-credential'), Buffer.from([0, 1, 2, 255])];
  const call = await brokerCallOf('create', createOptions({
    rpId: 'login.example.org',
    rpName: 'Zürich Bank 🙂',
    userId: Buffer.from('user-handle-42'),
    userName: 'björn@example.org',
    userDisplayName: 'Björn 🙂',
    clientDataJSON: Buffer.from('{"type":"webauthn.create","challenge":"abc"}'),
    pubKeyCredParams: [{ alg: -7, type: 'public-key' }, { alg: -257 }, {}, { alg: null }, { alg: 2 ** 31 }, [1]],
    excludeCredentials: [{ id: ids[0], transports: 5 }, { id: ids[1], transports: null }],
    timeout: 60000,
    authenticatorAttachment: 2,
    userVerification: 99,
    attestation: 3,
    enterpriseAttestation: 2,
    requireResidentKey: true,
    preferResidentKey: true,
    windowHandle: Buffer.alloc(8),
  }));
  assert.deepEqual(pick(call.rp, ['pwszId', 'pwszName']), { pwszId: 'login.example.org', pwszName: 'Zürich Bank 🙂' });
  assert.deepEqual(pick(call.user, ['cbId', 'pbId', 'pwszName', 'pwszDisplayName']), {
    cbId: 14, pbId: hex(Buffer.from('user-handle-42')), pwszName: 'björn@example.org', pwszDisplayName: 'Björn 🙂',
  });
  assert.equal(call.clientData.pbClientDataJSON, hex(Buffer.from('{"type":"webauthn.create","challenge":"abc"}')));
  assert.deepEqual(call.pubKeyCredParams.pCredentialParameters.map((p) => p.lAlg), [-7, -257, 0, 0, -(2 ** 31), 0]);
  assert.deepEqual(pick(call.options, Object.keys(MAKE_OPTION_DEFAULTS)), {
    dwTimeoutMilliseconds: 60000,
    dwAuthenticatorAttachment: 2,
    dwUserVerificationRequirement: 99,
    dwAttestationConveyancePreference: 3,
    dwEnterpriseAttestation: 2,
    bRequireResidentKey: 1,
    bPreferResidentKey: 1,
    CredentialList: call.options.CredentialList,
  });
  assert.deepEqual(idsOf(call.options.CredentialList), { count: 2, ids: ids.map(hex) });
});

test('create: each resident-key field comes from its own option', async () => {
  for (const [requireResidentKey, preferResidentKey] of [[true, false], [false, true]]) {
    const call = await brokerCallOf('create', createOptions({ requireResidentKey, preferResidentKey }));
    assert.deepEqual(pick(call.options, ['bRequireResidentKey', 'bPreferResidentKey']), {
      bRequireResidentKey: Number(requireResidentKey), bPreferResidentKey: Number(preferResidentKey),
    }, `require ${requireResidentKey}, prefer ${preferResidentKey}`);
  }
});

test('numbers are taken by the host conversion, with no range test', async () => {
  const create = await brokerCallOf('create', createOptions({ timeout: -1, userVerification: 1.9, attestation: 2 ** 32 + 3 }));
  assert.deepEqual(pick(create.options, ['dwTimeoutMilliseconds', 'dwUserVerificationRequirement',
    'dwAttestationConveyancePreference']), {
    dwTimeoutMilliseconds: 4294967295, dwUserVerificationRequirement: 1, dwAttestationConveyancePreference: 3,
  });
  const get = await brokerCallOf('get', getOptions({ timeout: 0, authenticatorAttachment: 7, userVerification: -2 }));
  assert.deepEqual(pick(get.options, Object.keys(GET_OPTION_DEFAULTS)), {
    dwTimeoutMilliseconds: 0, dwAuthenticatorAttachment: 7, dwUserVerificationRequirement: 4294967294,
    CredentialList: { cCredentials: 0, pCredentials: null },
  });
});

test('get: every accepted value reaches the broker unchanged; a second argument is ignored', async () => {
  const ids = [Buffer.from('c1'), Buffer.from('c2'), Buffer.alloc(0)];
  const values = getOptions({
    rpId: 'bänk.example',
    clientDataJSON: Buffer.from('{"type":"webauthn.get"}'),
    allowCredentials: [{ id: ids[0] }, { id: ids[1], transports: 3 }, { id: ids[2] }],
    timeout: 30000,
    authenticatorAttachment: 1,
    userVerification: 1,
    windowHandle: Buffer.from([1, 2]),
    pin: '0000',
  });
  const call = await brokerCallOf('get', values, { rpId: 'other.example' });
  assert.equal(call.rpId, 'bänk.example');
  assert.equal(call.clientData.pbClientDataJSON, hex(values.clientDataJSON));
  assert.deepEqual(pick(call.options, Object.keys(GET_OPTION_DEFAULTS)), {
    dwTimeoutMilliseconds: 30000,
    dwAuthenticatorAttachment: 1,
    dwUserVerificationRequirement: 1,
    CredentialList: call.options.CredentialList,
  });
  assert.deepEqual(idsOf(call.options.CredentialList), { count: 3, ids: ids.map(hex) });
});

test('empty texts and empty Buffers are accepted as they are', async () => {
  const create = await brokerCallOf('create', createOptions({
    rpId: '', rpName: '', userName: '', userDisplayName: '', challenge: Buffer.alloc(0), userId: Buffer.alloc(0),
    clientDataJSON: Buffer.alloc(0), clientDataHash: Buffer.alloc(0), pin: '',
  }));
  assert.deepEqual(pick(create.rp, ['pwszId', 'pwszName']), { pwszId: '', pwszName: '' });
  assert.deepEqual(pick(create.user, ['cbId', 'pwszName', 'pwszDisplayName']), { cbId: 0, pwszName: '', pwszDisplayName: '' });
  assert.equal(create.clientData.cbClientDataJSON, 0);
  const get = await brokerCallOf('get', getOptions({ rpId: '', clientDataJSON: Buffer.alloc(0), allowCredentials: [] }));
  assert.equal(get.rpId, '');
  assert.equal(get.clientData.cbClientDataJSON, 0);
});

test('windowHandle: empty, 2 and 8 bytes are accepted, 9 are not', async () => {
  for (const length of [0, 1, 2, 8]) await webauthn.create(createOptions({ windowHandle: Buffer.alloc(length) }));
  for (const length of [0, 8]) await webauthn.get(getOptions({ windowHandle: Buffer.alloc(length) }));
  assertRefused('create', createOptions({ windowHandle: Buffer.alloc(9) }), 'create 9');
  assertRefused('get', getOptions({ windowHandle: Buffer.alloc(64) }), 'get 64');
});

test("each ceremony ignores the other's fields, whatever they hold", async () => {
  const get = await brokerCallOf('get', getOptions({ pubKeyCredParams: 5, rpName: 5, userId: 'x', attestation: 'x' }));
  assert.equal(get.rpId, 'example.com');
  const create = await brokerCallOf('create', createOptions({ allowCredentials: 5 }));
  assert.equal(create.rp.pwszId, 'example.com');
});

test('changing the options right after the call does not change what the broker gets', async () => {
  // Four slow ceremonies keep the pool busy, so the fifth reaches the
  // broker only after its options have been changed.
  broker.useScenario({ make: { delay: 300 }, get: { delay: 300 } });
  broker.startLog();
  try {
    const poolSize = Number(process.env.UV_THREADPOOL_SIZE) || 4;
    const blockers = Array.from({ length: poolSize }, () => webauthn.create(createOptions({ rpId: 'blocker' })));
    const created = createOptions({ excludeCredentials: [{ id: Buffer.from('exclude') }] });
    const asserted = getOptions({ allowCredentials: [{ id: Buffer.from('allow') }] });
    const ceremonies = [webauthn.create(created), webauthn.get(asserted)];
    created.rpId = 'evil.example';
    created.userId.fill(0xee);
    created.clientDataJSON.fill(0x20);
    created.pubKeyCredParams[0].alg = 1;
    created.pubKeyCredParams.push({ alg: 2 });
    created.excludeCredentials[0].id.fill(0);
    asserted.rpId = 'evil.example';
    asserted.clientDataJSON.fill(0x20);
    asserted.allowCredentials[0].id.fill(0);
    asserted.allowCredentials.push({ id: Buffer.from('more') });
    await Promise.all([...blockers, ...ceremonies]);

    const make = ceremonyCalls(MAKE).find((call) => call.rp.pwszId !== 'blocker');
    assert.ok(make.startUs >= Math.min(...ceremonyCalls(MAKE).map((c) => c.endUs)), 'queued behind the blockers');
    assert.deepEqual({
      rpId: make.rp.pwszId, userId: make.user.pbId, clientData: make.clientData.pbClientDataJSON,
      algs: make.pubKeyCredParams.pCredentialParameters.map((p) => p.lAlg),
      exclude: make.options.CredentialList.pCredentials.map((c) => c.pbId),
    }, {
      rpId: 'example.com', userId: '01020304', clientData: hex(Buffer.from('{"type":"webauthn.create"}')),
      algs: [-7], exclude: [hex(Buffer.from('exclude'))],
    });
    const [get] = ceremonyCalls(GET);
    assert.deepEqual({
      rpId: get.rpId, clientData: get.clientData.pbClientDataJSON,
      allow: get.options.CredentialList.pCredentials.map((c) => c.pbId),
    }, {
      rpId: 'example.com', clientData: hex(Buffer.from('{"type":"webauthn.get"}')), allow: [hex(Buffer.from('allow'))],
    });
  } finally {
    broker.useScenario({});
  }
});
