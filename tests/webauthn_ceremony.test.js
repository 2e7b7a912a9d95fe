'use strict';
// The two ceremonies against the scripted broker: what reaches the broker
// from the options, what is taken from its records, and that every record
// it hands back is freed exactly once, on every path.
const test = require('node:test');
const { describe } = test;
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const MAKE = 'WebAuthNAuthenticatorMakeCredential';
const GET = 'WebAuthNAuthenticatorGetAssertion';
const VERSION = 'WebAuthNGetApiVersionNumber';
const FREE_ATTESTATION = 'WebAuthNFreeCredentialAttestation';
const FREE_ASSERTION = 'WebAuthNFreeAssertion';

const REGISTRATION_INVALID = 'WebAuthn registration failed: InvalidWebAuthnResult';
const AUTHENTICATION_INVALID = 'WebAuthn authentication failed: InvalidWebAuthnResult';

// The host's completion status in place of success, on ceremonies whose
// broker call handed back a record, a failed one's included.
const HOST_COMPLETIONS = [
  { ceremony: 'create', scenario: {}, status: f.status.cancelled,
    error: { message: 'AbortError', code: 'Cancelled', name: 'AbortError' } },
  { ceremony: 'get', scenario: {}, status: f.status.cancelled,
    error: { message: 'AbortError', code: 'Cancelled', name: 'AbortError' } },
  { ceremony: 'create', scenario: {}, status: f.status.generic_failure,
    error: { message: '', code: 'GenericFailure' } },
  { ceremony: 'get', scenario: { get: { hr: 0x80070005, record: 'present' } }, status: f.status.would_deadlock,
    error: { message: '', code: 'WouldDeadlock' } },
];

// The scenario children below load the test variant; the tests load the product.
const scenarios = {
  // Every path of both ceremonies, then nothing of the module may be left.
  async 'every-path-releases'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const runs = [
      [{}, 'create'], [{}, 'get'],
      [{ make: { hr: 0x80070005, record: 'present' } }, 'create'],
      [{ get: { hr: 0x80070005, record: 'present', error: 'restricted', 'error.description': 'x' } }, 'get'],
      [{ make: { record: 'null' } }, 'create'], [{ get: { record: 'null' } }, 'get'],
      [{ make: { attestationObject: 'null:5' } }, 'create'],
      [{ get: { signature: 'null:3' } }, 'get'], [{ get: { userId: 'null:2' } }, 'get'],
    ];
    const outcomes = [];
    for (const [scenario, ceremony] of runs) {
      broker.useScenario(scenario);
      const options = ceremony === 'create' ? createOptions() : getOptions();
      outcomes.push(await m[ceremony](options).then(() => 'resolved', (e) => e.message));
    }
    await f.settle();
    return { outcomes, live: t.live() };
  },

  async 'host-completion-status'() {
    const m = require(f.variant.webauthn);
    const t = f.testingOf(m);
    const results = [];
    for (const c of HOST_COMPLETIONS) {
      broker.useScenario(c.scenario);
      broker.startLog();
      t.workStatus(c.status);
      const options = c.ceremony === 'create' ? createOptions() : getOptions();
      const error = await m[c.ceremony](options).then(() => 'resolved', f.errorFacts);
      await f.settle();
      results.push({ error, calls: broker.readCalls(), live: t.live() });
    }
    return results;
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test.before(() => broker.installBroker('broker'));
test.after(() => broker.removeBroker());

const webauthn = () => require(paths.webauthnModule);
const hex = (bytes) => Buffer.from(bytes).toString('hex');


// Runs one ceremony under a scenario; returns its settlement and the log.
async function run(ceremony, options, scenario = {}) {
  broker.useScenario(scenario);
  broker.startLog();
  const m = webauthn();
  const settled = await m[ceremony](options).then(
    (value) => ({ value }),
    (error) => ({ error: { code: error.code, message: error.message } }),
  );
  const calls = broker.readCalls();
  const ceremonyCalls = calls.filter((c) => c.function === MAKE || c.function === GET);
  assert.equal(ceremonyCalls.length, 1, 'one broker call per ceremony');
  return { ...settled, calls, call: ceremonyCalls[0] };
}

// The record that the call handed back, if any, was freed once, by the
// matching function, while it was live; nothing else was freed.
function assertFreedOnce({ calls, call }) {
  const frees = calls.filter((c) => c.function === FREE_ATTESTATION || c.function === FREE_ASSERTION);
  if (call.record === null) {
    assert.deepEqual(frees, [], 'no record, nothing to free');
    return;
  }
  const expected = call.function === MAKE ? FREE_ATTESTATION : FREE_ASSERTION;
  assert.deepEqual(frees.map((c) => [c.function, c.record, c.state]), [[expected, call.record, 'live']]);
  assert.ok(frees[0].startUs >= call.endUs, 'freed after the call returned');
}

// Records a ceremony cannot use, one test each: InvalidWebAuthnResult, and
// whatever record came is still freed once.
const INVALID_RESULT = {
  create: { options: createOptions, message: REGISTRATION_INVALID },
  get: { options: getOptions, message: AUTHENTICATION_INVALID },
};
function invalidRecordTests(ceremony, scenarios) {
  const { options, message } = INVALID_RESULT[ceremony];
  for (const [name, scenario] of Object.entries(scenarios)) {
    test(`${name}: InvalidWebAuthnResult, and a record is still freed once`, async () => {
      const ran = await run(ceremony, options(), scenario);
      assert.deepEqual(ran.error, { code: 'GenericFailure', message });
      assertFreedOnce(ran);
    });
  }
}

// What the broker was given, without what differs from call to call anyway.
function request(call) {
  const { thread, startUs, endUs, scenario, record, errorInfo, hr, ...given } = call;
  return given;
}

const NO_EXTENSIONS = { cExtensions: 0, pExtensions: null };
// An empty id is handed over as a count of 0; its pointer says nothing then.
const credential = (idHex) => ({
  dwVersion: 1, cbId: idHex.length / 2, pbId: idHex === '' ? null : idHex, pwszCredentialType: 'public-key',
});

describe('registration: what the broker receives', () => {
  test('every field of the entities, parameters, client data and options', async () => {
    const options = createOptions({
      rpId: 'login.example.com',
      rpName: 'Ex\u00e4mple \u{1F511}',
      userId: Buffer.from('a1b2c3', 'hex'),
      userName: 'bob',
      userDisplayName: 'Bob B.',
      pubKeyCredParams: [{ alg: -7 }, { alg: -257 }, { alg: -8 }],
      excludeCredentials: [{ id: Buffer.from('aa01', 'hex') }, { id: Buffer.from('bb0203', 'hex'), transports: 5 }],
      timeout: 60000,
      authenticatorAttachment: 2,
      userVerification: 1,
      attestation: 3,
      enterpriseAttestation: 2,
      requireResidentKey: true,
      preferResidentKey: true,
    });
    const { call, value } = await run('create', options, { version: 9 });
    assert.ok(value, 'resolved');
    const { hWnd, ...given } = request(call);
    assert.match(hWnd, /^[1-9]\d*$/, 'some window, never null');
    assert.deepEqual(given, {
      function: MAKE,
      rp: { dwVersion: 1, pwszId: 'login.example.com', pwszName: 'Ex\u00e4mple \u{1F511}', pwszIcon: null },
      user: { dwVersion: 1, cbId: 3, pbId: 'a1b2c3', pwszName: 'bob', pwszIcon: null, pwszDisplayName: 'Bob B.' },
      pubKeyCredParams: {
        cCredentialParameters: 3,
        pCredentialParameters: [-7, -257, -8].map((lAlg) => ({ dwVersion: 1, pwszCredentialType: 'public-key', lAlg })),
      },
      clientData: {
        dwVersion: 1, cbClientDataJSON: options.clientDataJSON.length, pbClientDataJSON: hex(options.clientDataJSON),
        pwszHashAlgId: 'SHA-256',
      },
      options: {
        dwVersion: 7,
        dwTimeoutMilliseconds: 60000,
        CredentialList: { cCredentials: 2, pCredentials: [credential('aa01'), credential('bb0203')] },
        Extensions: NO_EXTENSIONS,
        dwAuthenticatorAttachment: 2,
        bRequireResidentKey: 1,
        dwUserVerificationRequirement: 1,
        dwAttestationConveyancePreference: 3,
        dwFlags: 0,
        pCancellationId: null,
        pExcludeCredentialList: null,
        dwEnterpriseAttestation: 2,
        dwLargeBlobSupport: 0,
        bPreferResidentKey: 1,
        bBrowserInPrivateMode: 0,
        bEnablePrf: 0,
        pLinkedDevice: null,
        cbJsonExt: 0,
        pbJsonExt: null,
      },
    });
  });

  test('the defaults: no exclusions, an empty user id, flags 0, numbers as given', async () => {
    const { call } = await run('create', createOptions({ userId: Buffer.alloc(0), userVerification: 99 }));
    assert.deepEqual(call.user, { dwVersion: 1, cbId: 0, pbId: null, pwszName: 'alice@example.com', pwszIcon: null,
      pwszDisplayName: 'Alice' });
    assert.deepEqual(call.options.CredentialList, { cCredentials: 0, pCredentials: null });
    assert.equal(call.options.bRequireResidentKey, 0);
    assert.equal(call.options.bPreferResidentKey, 0);
    assert.equal(call.options.dwUserVerificationRequirement, 99);
    assert.equal(call.options.dwAttestationConveyancePreference, 1);
    assert.equal(call.options.dwTimeoutMilliseconds, 0);
  });

  test('an empty exclusion array is the same as none', async () => {
    const { call } = await run('create', createOptions({ excludeCredentials: [] }));
    assert.deepEqual(call.options.CredentialList, { cCredentials: 0, pCredentials: null });
  });
});

describe('the options version is the API version, at most 7, read once per ceremony', () => {
  for (const [api, expected] of [[0, 0], [1, 1], [3, 3], [4, 4], [7, 7], [8, 7], [9, 7], [0xffffffff, 7]]) {
    test(`API version ${api}: dwVersion ${expected} for both ceremonies`, async () => {
      for (const [ceremony, options] of [['create', createOptions()], ['get', getOptions()]]) {
        const { call, calls } = await run(ceremony, options, { version: api });
        assert.equal(call.options.dwVersion, expected, ceremony);
        assert.equal(calls.filter((c) => c.function === VERSION).length, 1, `${ceremony}: one version query`);
      }
    });
  }

  test('each request reads the version anew', async () => {
    broker.useScenario({ version: [3, 9, 5] });
    broker.startLog();
    const m = webauthn();
    await m.create(createOptions());
    await m.get(getOptions());
    await m.create(createOptions());
    const versions = broker.readCalls().filter((c) => c.function !== VERSION && c.options).map((c) => c.options.dwVersion);
    assert.deepEqual(versions, [3, 7, 5]);
  });
});

describe('what never reaches the broker', () => {
  // Fields that only the decoders see: changing them must change nothing.
  const variants = {
    create: [
      createOptions(),
      createOptions({ challenge: Buffer.from('other'), clientDataHash: Buffer.alloc(32, 1), pin: '1234' }),
      createOptions({ excludeCredentials: [{ id: Buffer.from([9]) }] }),
      createOptions({ excludeCredentials: [{ id: Buffer.from([9]), transports: 0x3f }] }),
    ],
    get: [
      getOptions(),
      getOptions({ challenge: Buffer.from('other'), clientDataHash: Buffer.alloc(32, 1), pin: '1234' }),
      getOptions({ allowCredentials: [{ id: Buffer.from([9]) }] }),
      getOptions({ allowCredentials: [{ id: Buffer.from([9]), transports: 0x21 }] }),
    ],
  };
  for (const [ceremony, [plain, hidden, listed, withTransports]] of Object.entries(variants)) {
    test(`${ceremony}: challenge, clientDataHash, pin and transports give identical calls`, async () => {
      const calls = [];
      for (const options of [plain, hidden, listed, withTransports]) calls.push(request((await run(ceremony, options)).call));
      assert.deepEqual(calls[1], calls[0]);
      assert.deepEqual(calls[3], calls[2]);
      assert.deepEqual(calls[2].options.CredentialList, { cCredentials: 1, pCredentials: [credential('09')] });
    });
  }
});

describe('registration: the attestation record', () => {
  test('ids and bytes are copied; the client data comes from the options', async () => {
    const options = createOptions();
    const { value, ...ran } = await run('create', options, {
      make: { version: 3, transport: 0x10, credentialId: 'c0ffee', attestationObject: 'a0' },
    });
    assert.equal(hex(value.rawId), 'c0ffee');
    assert.equal(hex(value.attestationObject), 'a0');
    assert.equal(hex(value.clientDataJSON), hex(options.clientDataJSON));
    assert.equal(value.authenticatorAttachment, 'platform');
    assertFreedOnce(ran);
  });

  // transport is read only from records that have it (version 3 on).
  for (const [version, transport, attachment] of [[1, 0x10, undefined], [2, 0x10, undefined], [3, 0x1, 'cross-platform'],
    [3, 0, undefined], [6, 0x10, 'platform']]) {
    test(`a version-${version} record with dwUsedTransport ${transport}: attachment ${attachment}`, async () => {
      const { value, ...ran } = await run('create', createOptions(), { make: { version, transport } });
      assert.equal(value.authenticatorAttachment, attachment);
      assert.equal(Object.hasOwn(value, 'authenticatorAttachment'), attachment !== undefined);
      assertFreedOnce(ran);
    });
  }

  test('counts of 0 give empty bytes whatever the pointer is', async () => {
    for (const bytes of ['null', '']) {
      const { value, ...ran } = await run('create', createOptions(), { make: { credentialId: bytes, attestationObject: bytes } });
      assert.equal(value.rawId.length, 0);
      assert.equal(value.attestationObject.length, 0);
      assertFreedOnce(ran);
    }
  });

  invalidRecordTests('create', {
    'S_OK without a record': { make: { record: 'null' } },
    'a positive code without a record': { make: { hr: 1, record: 'null' } },
    'a credential id count with a null pointer': { make: { credentialId: 'null:16' } },
    'an attestation object count with a null pointer': { make: { attestationObject: 'null:5' } },
    'both missing': { make: { credentialId: 'null:1', attestationObject: 'null:1' } },
  });

  test('a failure code with a record: the call failed, and the record is freed once', async () => {
    const ran = await run('create', createOptions(), { make: { hr: 0x80070005, record: 'present' } });
    assert.deepEqual(ran.error, { code: 'GenericFailure',
      message: 'WebAuthn registration failed: WebAuthnCallFailed: Access denied. (0x80070005)' });
    assertFreedOnce(ran);
  });

  test('a positive code other than S_OK is success', async () => {
    const { value, ...ran } = await run('create', createOptions(), { make: { hr: 1, record: 'present' } });
    assert.ok(value.rawId.length > 0);
    assertFreedOnce(ran);
  });
});

describe('authentication: what the broker receives', () => {
  test('every field of the relying party, client data and options', async () => {
    const options = getOptions({
      rpId: 'l\u00f6gin.example',
      allowCredentials: [{ id: Buffer.from('0a0b', 'hex'), transports: 1 }, { id: Buffer.alloc(0) }],
      timeout: 1234,
      authenticatorAttachment: 3,
      userVerification: 3,
    });
    const { call } = await run('get', options, { version: 6 });
    const { hWnd, ...given } = request(call);
    assert.match(hWnd, /^[1-9]\d*$/);
    assert.deepEqual(given, {
      function: GET,
      rpId: 'l\u00f6gin.example',
      clientData: {
        dwVersion: 1, cbClientDataJSON: options.clientDataJSON.length, pbClientDataJSON: hex(options.clientDataJSON),
        pwszHashAlgId: 'SHA-256',
      },
      options: {
        dwVersion: 6,
        dwTimeoutMilliseconds: 1234,
        CredentialList: { cCredentials: 2, pCredentials: [credential('0a0b'), credential('')] },
        Extensions: NO_EXTENSIONS,
        dwAuthenticatorAttachment: 3,
        dwUserVerificationRequirement: 3,
        dwFlags: 0,
        pwszU2fAppId: null,
        pbU2fAppId: null,
        pCancellationId: null,
        pAllowCredentialList: null,
        dwCredLargeBlobOperation: 0,
        cbCredLargeBlob: 0,
        pbCredLargeBlob: null,
        pHmacSecretSaltValues: null,
        bBrowserInPrivateMode: 0,
        pLinkedDevice: null,
        bAutoFill: 0,
        cbJsonExt: 0,
        pbJsonExt: null,
      },
    });
  });

  test('the defaults: an empty allow list, user verification 2', async () => {
    for (const extra of [{}, { allowCredentials: [] }, { allowCredentials: null }]) {
      const { call } = await run('get', getOptions(extra));
      assert.deepEqual(call.options.CredentialList, { cCredentials: 0, pCredentials: null });
      assert.equal(call.options.dwUserVerificationRequirement, 2);
      assert.equal(call.options.dwAuthenticatorAttachment, 0);
    }
  });
});

describe('authentication: the assertion record', () => {
  test('ids and bytes are copied; the client data comes from the options', async () => {
    const options = getOptions();
    const { value, ...ran } = await run('get', options, {
      get: { credentialId: 'beef', authenticatorData: '0102', signature: '30', userId: '75', transport: 0x20 },
    });
    assert.equal(hex(value.rawId), 'beef');
    assert.equal(hex(value.authenticatorData), '0102');
    assert.equal(hex(value.signature), '30');
    assert.equal(hex(value.userHandle), '75');
    assert.equal(hex(value.clientDataJSON), hex(options.clientDataJSON));
    assert.equal(value.authenticatorAttachment, 'cross-platform');
    assertFreedOnce(ran);
  });

  // Records older than version 4 end before dwUsedTransport: the transport
  // is then what authenticatorAttachment asked for.
  const transports = [
    [3, 0x1, 1, 'platform'], [3, 0x10, 2, 'cross-platform'], [3, 0x10, 0, undefined], [3, 0x10, 3, undefined],
    [1, 0x10, 7, undefined], [2, 0x1, 1, 'platform'],
    [4, 0x10, 2, 'platform'], [4, 0, 1, undefined], [5, 0x4, 1, 'cross-platform'],
  ];
  for (const [version, transport, attachment, expected] of transports) {
    test(`a version-${version} record, dwUsedTransport ${transport}, attachment ${attachment}: ${expected}`, async () => {
      const { value, ...ran } = await run('get', getOptions({ authenticatorAttachment: attachment }),
        { get: { version, transport } });
      assert.equal(value.authenticatorAttachment, expected);
      assert.equal(Object.hasOwn(value, 'authenticatorAttachment'), expected !== undefined);
      assertFreedOnce(ran);
    });
  }

  test('a user id count of 0 leaves the user handle out, whatever the pointer', async () => {
    for (const userId of ['null', '']) {
      const { value, ...ran } = await run('get', getOptions(), { get: { userId } });
      assert.equal(Object.hasOwn(value, 'userHandle'), false);
      assertFreedOnce(ran);
    }
  });

  test('counts of 0 give empty bytes', async () => {
    const { value, ...ran } = await run('get', getOptions(),
      { get: { credentialId: 'null', authenticatorData: '', signature: 'null' } });
    assert.deepEqual([value.rawId.length, value.authenticatorData.length, value.signature.length], [0, 0, 0]);
    assertFreedOnce(ran);
  });

  invalidRecordTests('get', {
    'S_OK without a record': { get: { record: 'null' } },
    'a credential id count with a null pointer': { get: { credentialId: 'null:16' } },
    'an authenticator data count with a null pointer': { get: { authenticatorData: 'null:37' } },
    'a signature count with a null pointer': { get: { signature: 'null:8' } },
    'a user id count with a null pointer': { get: { userId: 'null:4' } },
  });

  test('a failure code with a record: the call failed, and the record is freed once', async () => {
    const ran = await run('get', getOptions(), { get: { hr: 0x800704c7, record: 'present' } });
    assert.deepEqual(ran.error, { code: 'GenericFailure',
      message: 'WebAuthn authentication failed: WebAuthnCallFailed: Operation canceled by user. (0x800704C7)' });
    assertFreedOnce(ran);
  });
});

test('every path gives back all it took (test variant)', () => {
  const result = f.scenarioResult(__filename, 'every-path-releases');
  assert.deepEqual(result.outcomes, [
    'resolved', 'resolved',
    'WebAuthn registration failed: WebAuthnCallFailed: Access denied. (0x80070005)',
    'WebAuthn authentication failed: WebAuthnCallFailed: x (0x80070005)',
    REGISTRATION_INVALID, AUTHENTICATION_INVALID, REGISTRATION_INVALID, AUTHENTICATION_INVALID, AUTHENTICATION_INVALID,
  ]);
  assert.deepEqual(result.live, f.NOTHING_LIVE);
});

test('a host completion status of cancelled or failed: the AbortError or the status; the record is freed once (test variant)', () => {
  const results = f.scenarioResult(__filename, 'host-completion-status');
  HOST_COMPLETIONS.forEach((c, i) => {
    const { error, calls, live } = results[i];
    const what = `${c.ceremony}, status ${c.status}`;
    assert.deepEqual(error, c.error, what);
    const ceremonyCalls = calls.filter((call) => call.function === MAKE || call.function === GET);
    assert.equal(ceremonyCalls.length, 1, what);
    assert.notEqual(ceremonyCalls[0].record, null, `${what}: the broker handed back a record`);
    assertFreedOnce({ calls, call: ceremonyCalls[0] });
    assert.deepEqual(live, f.NOTHING_LIVE, what);
  });
});

test('create and get calls in flight together settle independently', async () => {
  const m = webauthn();
  // The pool has four threads: four calls can all be inside the broker at once.
  broker.useScenario({
    make: { delay: 400, credentialId: 'aa' },
    get: { delay: 400, hr: 0x80070005 },
  });
  broker.startLog();
  const settled = await Promise.allSettled([
    m.create(createOptions()), m.get(getOptions()), m.create(createOptions()), m.get(getOptions()),
  ]);
  assert.deepEqual(settled.map((s) => s.status), ['fulfilled', 'rejected', 'fulfilled', 'rejected']);
  for (const i of [0, 2]) assert.equal(hex(settled[i].value.rawId), 'aa');
  for (const i of [1, 3]) {
    assert.equal(settled[i].reason.message, 'WebAuthn authentication failed: WebAuthnCallFailed: Access denied. (0x80070005)');
  }
  const calls = broker.readCalls();
  const ceremonies = calls.filter((c) => c.function === MAKE || c.function === GET);
  assert.equal(ceremonies.length, 4);
  assert.equal(new Set(ceremonies.map((c) => c.thread)).size, 4, 'four pool threads');
  const lastStart = Math.max(...ceremonies.map((c) => c.startUs));
  const firstEnd = Math.min(...ceremonies.map((c) => c.endUs));
  assert.ok(lastStart < firstEnd, 'all four were inside the broker at the same time');
  const frees = calls.filter((c) => c.function === FREE_ATTESTATION);
  assert.deepEqual(frees.map((c) => c.state), ['live', 'live']);
  assert.deepEqual(new Set(frees.map((c) => c.record)),
    new Set(ceremonies.filter((c) => c.function === MAKE).map((c) => c.record)));
});
