'use strict';
// isSupported and getBackendInfo against the scripted broker.
const test = require('node:test');
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');

test.before(() => broker.installBroker('broker'));
test.after(() => broker.removeBroker());

const webauthn = () => require(paths.webauthnModule);

test('isSupported follows the broker API version', async () => {
  const m = webauthn();
  for (const [version, expected] of [[0, false], [1, true], [4, true], [9, true], [0xffffffff, true]]) {
    broker.useScenario({ version });
    assert.equal(await m.isSupported(1, 2, 3), expected, `version ${version}`);
  }
});

test('several isSupported calls settle independently', async () => {
  const m = webauthn();
  broker.useScenario({ version: 4 });
  broker.startLog();
  const results = await Promise.all(Array.from({ length: 8 }, () => m.isSupported()));
  assert.deepEqual(results, Array(8).fill(true));
  const queries = broker.readCalls().filter((c) => c.function === 'WebAuthNGetApiVersionNumber');
  assert.equal(queries.length, 8, 'one version query per call');
});

test('getBackendInfo reports broker version 4 and its platform authenticator', () => {
  const m = webauthn();
  broker.useScenario({ version: 4, platform: { hr: 0, available: 1 } });
  const info = m.getBackendInfo();
  assert.deepEqual({ ...info, reason: undefined }, {
    target: 'win32/x64',
    backend: 'windows-webauthn',
    nativeLoaded: true,
    ceremoniesImplemented: true,
    platformBrokerAvailable: true,
    platformAuthenticatorAvailable: true,
    supported: true,
    apiVersion: 4,
    reason: undefined,
  });
  assert.equal(info.reason,
    'Windows WebAuthn broker backend (webauthn.dll). Requires Windows 10 build 18362 (May 2019 / version 1903) ' +
    'or newer; webauthn.dll is loaded from the system directory at first use, so the addon still loads on older ' +
    'builds but `isSupported()` returns false there.');
  for (const key of Object.keys(info)) {
    assert.deepEqual(Object.getOwnPropertyDescriptor(info, key),
      { value: info[key], writable: true, enumerable: true, configurable: true });
  }
});

test('getBackendInfo asks the broker four times, each flag taking its own reading', () => {
  const m = webauthn();
  broker.useScenario({ version: [4, 0, 9], platform: { hr: 0, available: 1 } });
  broker.startLog();
  const info = m.getBackendInfo();
  assert.equal(info.platformBrokerAvailable, true);
  assert.equal(info.supported, false);
  assert.equal(info.apiVersion, 9);
  assert.deepEqual(broker.readCalls().map((c) => c.function), [
    'WebAuthNGetApiVersionNumber',
    'WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable',
    'WebAuthNGetApiVersionNumber',
    'WebAuthNGetApiVersionNumber',
  ]);
});

test('getBackendInfo with broker version 0 still has all nine properties', () => {
  const m = webauthn();
  broker.useScenario({ version: 0, platform: { hr: 0, available: 0 } });
  const info = m.getBackendInfo();
  assert.equal(Object.keys(info).length, 9);
  assert.equal(info.platformBrokerAvailable, false);
  assert.equal(info.supported, false);
  assert.equal(info.apiVersion, 0);
  assert.equal(typeof info.apiVersion, 'number');
});

test('platformAuthenticatorAvailable needs a success code and a non-zero BOOL', () => {
  const m = webauthn();
  const cases = [
    { hr: 0x80004005, available: 1, expected: false },  // failed query: false, no error
    { hr: 0x8007000e, available: 0, expected: false },
    { hr: 0, available: 0, expected: false },
    { hr: 0, available: 1, expected: true },
    { hr: 1, available: 1, expected: true },  // S_FALSE is a success code
    { hr: 1, available: 7, expected: true },  // any non-zero BOOL
  ];
  for (const { hr, available, expected } of cases) {
    broker.useScenario({ version: 4, platform: { hr, available } });
    assert.equal(m.getBackendInfo().platformAuthenticatorAvailable, expected, `hr ${hr} available ${available}`);
  }
});
