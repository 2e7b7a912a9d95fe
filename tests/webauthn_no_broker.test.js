'use strict';
// The module on a system without webauthn.dll: it loads, registers its
// exports in every environment, and reports the broker as missing.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const paths = require('./support/paths');
const broker = require('./support/broker_double');

const EXPORTS = ['get', 'create', 'isSupported', 'getBackendInfo'];
const appDirBroker = path.join(path.dirname(process.execPath), 'webauthn.dll');

// A library beside the application must never be taken for the system's:
// one sits there for the whole file, the real system has none.
test.before(() => {
  broker.removeBroker();
  fs.copyFileSync(path.join(paths.doublesDir, 'broker', 'webauthn.dll'), appDirBroker);
});
test.after(() => fs.rmSync(appDirBroker, { force: true }));

const webauthn = () => require(paths.webauthnModule);

test('exports the four functions in order, each under its own name', () => {
  const m = webauthn();
  assert.deepEqual(Object.keys(m), EXPORTS);
  for (const name of EXPORTS) {
    assert.equal(typeof m[name], 'function');
    assert.equal(m[name].name, name);
  }
});

test('isSupported resolves false without a broker, whatever it is passed', async () => {
  const m = webauthn();
  const promises = [m.isSupported(), m.isSupported(1, 2, 3), m.isSupported({})];
  assert.ok(promises.every((p) => p instanceof Promise));
  assert.notEqual(promises[0], promises[1]);
  assert.deepEqual(await Promise.all(promises), [false, false, false]);
});

test('getBackendInfo without a broker describes the module and no broker', () => {
  const m = webauthn();
  const info = m.getBackendInfo('ignored', 42);
  assert.deepEqual(Object.keys(info), [
    'target', 'backend', 'nativeLoaded', 'ceremoniesImplemented', 'platformBrokerAvailable',
    'platformAuthenticatorAvailable', 'supported', 'apiVersion', 'reason',
  ]);
  assert.deepEqual({ ...info, reason: undefined }, {
    target: 'win32/x64',
    backend: 'windows-webauthn',
    nativeLoaded: true,
    ceremoniesImplemented: true,
    platformBrokerAvailable: false,
    platformAuthenticatorAvailable: false,
    supported: false,
    apiVersion: 0,
    reason: undefined,
  });
  assert.equal(info.reason.length, 260);
  assert.match(info.reason, /`isSupported\(\)` returns false there\.$/);
  for (const key of Object.keys(info)) {
    assert.deepEqual(Object.getOwnPropertyDescriptor(info, key),
      { value: info[key], writable: true, enumerable: true, configurable: true });
  }
});

test('getBackendInfo returns a new object every call', () => {
  const m = webauthn();
  const a = m.getBackendInfo();
  const b = m.getBackendInfo();
  assert.notEqual(a, b);
  a.apiVersion = 99;
  delete a.reason;
  assert.equal(b.apiVersion, 0);
  assert.equal(b.reason.length, 260);
});

function runInWorker(modulePath) {
  const source = `
    const { parentPort, workerData } = require('node:worker_threads');
    const m = require(workerData);
    m.isSupported().then((supported) => parentPort.postMessage({
      keys: Object.keys(m), names: Object.values(m).map((f) => f.name), supported,
      apiVersion: m.getBackendInfo().apiVersion,
    }));`;
  return new Promise((resolve, reject) => {
    const worker = new Worker(source, { eval: true, workerData: modulePath });
    worker.once('message', resolve);
    worker.once('error', reject);
  });
}

test('a worker thread gets its own four functions', async () => {
  const main = webauthn();
  const result = await runInWorker(paths.webauthnModule);
  assert.deepEqual(result, { keys: EXPORTS, names: EXPORTS, supported: false, apiVersion: 0 });
  assert.deepEqual(Object.keys(main), EXPORTS);
});

test('several workers loading the module first, at the same moment, all succeed', () => {
  // In a fresh process, so that no environment has registered the module yet.
  const script = `
    const { Worker } = require('node:worker_threads');
    const source = "const { parentPort, workerData } = require('node:worker_threads');" +
      "parentPort.postMessage(Object.keys(require(workerData)));";
    Promise.all(Array.from({ length: 6 }, () => new Promise((resolve, reject) => {
      const w = new Worker(source, { eval: true, workerData: process.argv[1] });
      w.once('message', resolve);
      w.once('error', reject);
    }))).then((keys) => console.log(JSON.stringify(keys)));`;
  const out = require('node:child_process').execFileSync(process.execPath, ['-e', script, paths.webauthnModule]);
  const keys = JSON.parse(out.toString());
  assert.equal(keys.length, 6);
  for (const k of keys) assert.deepEqual(k, EXPORTS);
});
