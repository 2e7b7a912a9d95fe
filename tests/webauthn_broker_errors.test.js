'use strict';
// The text of a failed broker call: the description from the error
// information object that the broker left on the thread (its restricted
// description first), else the system's message for the code, trimmed at
// the end, with lone surrogates replaced, then the code in hex.
const test = require('node:test');
const { describe } = test;
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');
const { variant, testingOf } = require('./support/napi_faults');

test.before(() => broker.installBroker('broker'));
test.after(() => broker.removeBroker());

const webauthn = () => require(paths.webauthnModule);

const CEREMONIES = {
  create: {
    key: 'make',
    free: 'WebAuthNFreeCredentialAttestation',
    context: 'WebAuthn registration failed',
    options: () => ({
      rpId: 'example.com', rpName: 'Example', challenge: Buffer.from('c'), userId: Buffer.from('u'),
      userName: 'a', userDisplayName: 'A', clientDataJSON: Buffer.from('{}'), clientDataHash: Buffer.alloc(32),
      pubKeyCredParams: [{ alg: -7 }],
    }),
  },
  get: {
    key: 'get',
    free: 'WebAuthNFreeAssertion',
    context: 'WebAuthn authentication failed',
    options: () => ({
      rpId: 'example.com', challenge: Buffer.from('c'), clientDataJSON: Buffer.from('{}'), clientDataHash: Buffer.alloc(32),
    }),
  },
};

// Fails one ceremony with the scripted call; returns the rejection and the log.
async function fail(ceremony, call, module = webauthn()) {
  const { key, options } = CEREMONIES[ceremony];
  broker.useScenario({ [key]: call });
  broker.startLog();
  const error = await module[ceremony](options()).then(
    () => assert.fail('the ceremony resolved'),
    (e) => e,
  );
  assert.equal(error.code, 'GenericFailure');
  return { message: error.message, calls: broker.readCalls() };
}

// Every BSTR that the object handed out was freed once.
function assertBstrsFreedOnce(calls) {
  const handedOut = calls.flatMap((c) => c.bstrs ?? []).filter((id) => id !== null);
  assert.ok(!handedOut.includes('untracked'), 'BSTR frees cannot be seen: is OANOCACHE set for the session?');
  const frees = calls.filter((c) => c.function === 'BSTR::Free').map((c) => [c.bstr, c.state]);
  assert.deepEqual(frees.sort(), handedOut.map((id) => [id, 'live']).sort(), 'BSTRs freed');
}

// The object was read and released before any record was freed, and the
// record, if the call handed one back, was freed after that.
function assertReadBeforeFree(ceremony, calls, call) {
  const order = calls.map((c) => c.function).filter((fn) => /^(ErrorInfo::|WebAuthNFree)/.test(fn));
  const released = order.indexOf('ErrorInfo::Release');
  assert.ok(released > 0, `the object was read before it was released: ${order.join(', ')}`);
  assert.ok(order.slice(0, released).every((fn) => fn.startsWith('ErrorInfo::Get')), order.join(', '));
  assert.deepEqual(order.slice(released + 1), call.record === null ? [] : [CEREMONIES[ceremony].free]);
}

// A code the system has no message for: whatever text appears came from
// the error information object.
const NO_SYSTEM_TEXT = 0x8badf00d;

describe('with an error information object', () => {
  const cases = [
    ['a plain description', { error: 'info', 'error.description': 'The authenticator said no.' },
      'The authenticator said no. (0x8BADF00D)'],
    ['the restricted description before the plain one',
      { error: 'restricted', 'error.description': 'Plain.', 'error.restrictedDescription': 'Restricted.' },
      'Restricted. (0x8BADF00D)'],
    ['an empty restricted description falls back to the plain one',
      { error: 'restricted', 'error.description': 'Plain.', 'error.restrictedDescription': '' },
      'Plain. (0x8BADF00D)'],
    ['a missing restricted description falls back to the plain one',
      { error: 'restricted', 'error.description': 'Plain.' }, 'Plain. (0x8BADF00D)'],
    // The empty plain text of the restricted face is replaced by the one
    // that GetDescription gives: both, and the capability SID, are freed.
    ['an empty plain description and no restricted one: the plain one is asked again',
      { error: 'restricted', 'error.description': '', 'error.capabilitySid': 'S-1-15-3-1024' }, '0x8BADF00D'],
    ['a failure that hands back a record: the object is read before the record is freed',
      { error: 'info', 'error.description': 'Read first.', record: 'present' }, 'Read first. (0x8BADF00D)'],
    ['a restricted description on an object without the restricted face is not looked for',
      { error: 'info', 'error.description': 'Plain.', 'error.restrictedDescription': 'Restricted.' },
      'Plain. (0x8BADF00D)'],
    ['trailing blanks of every kind are trimmed, inner and leading ones kept',
      { error: 'info', 'error.description': ' a \t b\t\n\u000b\f\r ' }, ' a \t b (0x8BADF00D)'],
    ['lone surrogates become U+FFFD; a pair stays one character',
      { error: 'info', 'error.description': '\udc00x\ud800y\ud83d\ude00z\ud800\ud800\udc00 \ud800 \r\n' },
      '\ufffdx\ufffdy\u{1F600}z\ufffd\u{10000} \ufffd (0x8BADF00D)'],
    ['a high surrogate at the very end', { error: 'info', 'error.description': 'end\ud800' }, 'end\ufffd (0x8BADF00D)'],
    ['no texts at all: the code alone', { error: 'restricted' }, '0x8BADF00D'],
    ['only blanks: the code alone', { error: 'info', 'error.description': ' \t\r\n' }, '0x8BADF00D'],
    // Blanks are text until trimmed: the plain description is not asked for.
    ['a restricted description of blanks still wins over the plain one',
      { error: 'restricted', 'error.restrictedDescription': ' \r\n', 'error.description': 'Plain.' }, '0x8BADF00D'],
  ];
  for (const [name, script, detail] of cases) {
    test(name, async () => {
      for (const ceremony of Object.keys(CEREMONIES)) {
        const { message, calls } = await fail(ceremony, { hr: NO_SYSTEM_TEXT, ...script });
        assert.equal(message, `${CEREMONIES[ceremony].context}: WebAuthnCallFailed: ${detail}`, ceremony);
        // The object was taken and released once, on the thread that failed.
        const call = calls.find((c) => c.function.startsWith('WebAuthNAuthenticator'));
        const releases = calls.filter((c) => c.function === 'ErrorInfo::Release');
        assert.deepEqual(releases.map((r) => [r.errorInfo, r.thread]), [[call.errorInfo, call.thread]]);
        assertBstrsFreedOnce(calls);
        assertReadBeforeFree(ceremony, calls, call);
      }
    });
  }

  test('an object with empty texts keeps the system message out, even for a code that has one', async () => {
    for (const ceremony of Object.keys(CEREMONIES)) {
      const { message } = await fail(ceremony, { hr: 0x80070005, error: 'info', 'error.description': '' });
      assert.equal(message, `${CEREMONIES[ceremony].context}: WebAuthnCallFailed: 0x80070005`);
    }
  });

  test('the object is used up: the next failure on the pool gets the system text', async () => {
    // The pool threads are reused, so a left-over object would show here.
    for (let round = 0; round < 6; round += 1) {
      await fail('create', { hr: 0x80070005, error: 'info', 'error.description': 'From the object.' });
    }
    for (let round = 0; round < 6; round += 1) {
      const { message } = await fail('create', { hr: 0x80070005 });
      assert.equal(message, 'WebAuthn registration failed: WebAuthnCallFailed: Access denied. (0x80070005)');
    }
  });
});

describe('without error information: the system message table', () => {
  // ALLOCATE_BUFFER, IGNORE_INSERTS and FROM_SYSTEM; FROM_HMODULE added.
  const FROM_SYSTEM = 'flags=0x1300 module=none';
  const FROM_NTDLL = 'flags=0x1b00 module=ntdll.dll';
  // Wine's message texts (platform notes); its ntdll.dll has no message table.
  const cases = [
    [0x80070005, 'Access denied. (0x80070005)', `${FROM_SYSTEM} id=0x80070005`],
    [0x8007007e, 'Module not found. (0x8007007E)', `${FROM_SYSTEM} id=0x8007007e`],
    [0x800704c7, 'Operation canceled by user. (0x800704C7)', `${FROM_SYSTEM} id=0x800704c7`],
    [0x80090027, '0x80090027', `${FROM_SYSTEM} id=0x80090027`],
    [NO_SYSTEM_TEXT, '0x8BADF00D', `${FROM_SYSTEM} id=0x8badf00d`],
    // HRESULT_FROM_NT(STATUS_ACCESS_DENIED): the text of 0xC0000022 is
    // ntdll.dll's, which Windows has and Wine lacks; the code stays whole.
    [0xd0000022, '0xD0000022', `${FROM_NTDLL} id=0xc0000022`],
  ];
  for (const [code, detail, asked] of cases) {
    const hexCode = `0x${code.toString(16).toUpperCase().padStart(8, '0')}`;
    test(`${hexCode}`, async () => {
      const t = testingOf(require(variant.webauthn));
      for (const ceremony of Object.keys(CEREMONIES)) {
        const { message, calls } = await fail(ceremony, { hr: code });
        assert.equal(message, `${CEREMONIES[ceremony].context}: WebAuthnCallFailed: ${detail}`);
        assert.equal(calls.filter((c) => c.function === 'ErrorInfo::Release').length, 0);
        // What the message table was asked, which Wine's answers cannot show.
        t.clear();
        await fail(ceremony, { hr: code }, require(variant.webauthn));
        assert.deepEqual(t.platformCalls(), [`FormatMessageW ${asked}`], ceremony);
      }
    });
  }
});

test('the code is eight upper-case hex digits with leading zeros', async () => {
  const { message } = await fail('get', { hr: 0x80000abc, error: 'info' });
  assert.equal(message, 'WebAuthn authentication failed: WebAuthnCallFailed: 0x80000ABC');
});
