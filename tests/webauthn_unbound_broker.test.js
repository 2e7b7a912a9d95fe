'use strict';
// Ceremonies on systems whose broker cannot be bound: no webauthn.dll, or
// one that lacks a function. The host goes on; the promise is rejected as
// for a failed broker call that left no error information.
//
// A process keeps the first webauthn.dll it loads, so every case runs in a
// child node.exe of its own, after this process has put the broker variant
// of that case into System32. This process never loads the module.
const test = require('node:test');
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');
const f = require('./support/napi_faults');
const { createOptions, getOptions } = require('./support/ceremony_options');

const REGISTRATION = 'WebAuthn registration failed: WebAuthnCallFailed: ';
const AUTHENTICATION = 'WebAuthn authentication failed: WebAuthnCallFailed: ';

const settle = (promise) => promise.then(
  (value) => ({ resolved: Object.keys(value) }),
  (error) => ({ rejected: { code: error.code, message: error.message } }),
);

const scenarios = {
  // Both ceremonies, twice each and at once, with whatever broker is there.
  async ceremonies() {
    const m = require(paths.webauthnModule);
    broker.useScenario(process.env.UNBOUND_SCENARIO || '');
    broker.startLog();
    const [create, get, ...again] = await Promise.all([
      settle(m.create(createOptions())), settle(m.get(getOptions())),
      settle(m.create(createOptions())), settle(m.get(getOptions())),
    ]);
    assert.deepEqual(again, [create, get]);
    return { create, get, calls: broker.readCalls() };
  },
};
if (f.runScenarios(__filename, scenarios)) return;

test.after(() => broker.removeBroker());

function runWith(variant, scenario = '') {
  if (variant) broker.installBroker(variant);
  else broker.removeBroker();
  const run = f.runScenario(__filename, 'ceremonies', { env: { UNBOUND_SCENARIO: scenario } });
  assert.equal(run.exitCode, 0, `the host ended:\n${run.stdout}\n${run.stderr}`);
  assert.equal(run.stderr, '');
  return run.result;
}

// What the full broker makes of the same code when it fails a call without
// error information: the unbound cases must read exactly alike.
function failedCallTexts(code) {
  const hr = `0x${code.toString(16)}`;
  const { create, get } = runWith('broker', `make.hr=${hr}\nget.hr=${hr}\n`);
  return { create: create.rejected.message, get: get.rejected.message };
}

test('without webauthn.dll: both ceremonies fail with 0x8007007E, as a failed call without error information', () => {
  const expected = failedCallTexts(0x8007007e);
  assert.equal(expected.create, `${REGISTRATION}Module not found. (0x8007007E)`, 'Wine\'s text for the code');
  const { create, get, calls } = runWith(null);
  assert.deepEqual(create, { rejected: { code: 'GenericFailure', message: expected.create } });
  assert.deepEqual(get, { rejected: { code: 'GenericFailure', message: expected.get } });
  assert.deepEqual(calls, []);
});

test('a broker without the ceremony functions: 0x8007007F, and the broker is not asked anything', () => {
  const expected = failedCallTexts(0x8007007f);
  assert.match(expected.create, new RegExp(`^${REGISTRATION}.+ \\(0x8007007F\\)$`));
  assert.match(expected.get, new RegExp(`^${AUTHENTICATION}.+ \\(0x8007007F\\)$`));
  const { create, get, calls } = runWith('broker-ceremonyless');
  assert.deepEqual(create, { rejected: { code: 'GenericFailure', message: expected.create } });
  assert.deepEqual(get, { rejected: { code: 'GenericFailure', message: expected.get } });
  assert.deepEqual(calls.map((c) => c.function), []);
});

test('a broker without the version query: the ceremonies run with options version 0', () => {
  const { create, get, calls } = runWith('broker-versionless');
  assert.ok(create.resolved.includes('rawId'));
  assert.ok(get.resolved.includes('rawId'));
  const ceremonies = calls.filter((c) => c.options);
  assert.equal(ceremonies.length, 4);
  assert.deepEqual(ceremonies.map((c) => c.options.dwVersion), [0, 0, 0, 0]);
  const frees = calls.filter((c) => c.function.startsWith('WebAuthNFree'));
  assert.equal(frees.length, 4);
  assert.ok(frees.every((c) => c.state === 'live'));
});
