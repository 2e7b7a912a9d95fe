'use strict';
// zanwel_win_shell's export table, its synchronous notification state, and
// the module in more than one JavaScript environment.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Worker } = require('node:worker_threads');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./support/paths');
const ws = require('./support/win_shell');

const EXPORTS = [
  'createShortcut',
  'getCurrentUserRunValue',
  'setCurrentUserRunValue',
  'getUserNotificationState',
  'deleteCurrentUserRunValue',
];

test('exports the five functions in order, each under its own name, and nothing else', () => {
  const m = ws.winShell();
  assert.deepEqual(Reflect.ownKeys(m), EXPORTS);
  for (const name of EXPORTS) {
    assert.equal(typeof m[name], 'function', name);
    assert.equal(m[name].name, name);
  }
});

test('getUserNotificationState answers at once with the shell state, whatever it is passed', () => {
  const m = ws.winShell();
  // Wine's shell always reports QUNS_ACCEPTS_NOTIFICATIONS.
  for (const args of [[], [1, 'x'], [undefined], [{ state: 1 }]]) {
    assert.equal(m.getUserNotificationState(...args), 'accepts-notifications', JSON.stringify(args));
  }
});

test('the promise-returning exports return a new promise per call', async () => {
  const m = ws.winShell();
  // Different names: calls on one name in flight together race in the registry.
  const name = `zanwel-test exports ${process.pid}`;
  const calls = [
    m.setCurrentUserRunValue({ name, command: 'x' }),
    m.getCurrentUserRunValue(`${name} missing`),
    m.deleteCurrentUserRunValue(`${name} other`),
  ];
  assert.ok(calls.every((p) => p instanceof Promise));
  assert.notEqual(calls[0], calls[2]);
  assert.deepEqual(await Promise.all(calls), [undefined, null, undefined]);
  await m.deleteCurrentUserRunValue(name);
});

// The worker loads the module itself and reports what it saw and did.
const WORKER_SOURCE = `
const { parentPort, workerData } = require('node:worker_threads');
const m = require(workerData.module);
(async () => {
  const report = { keys: Reflect.ownKeys(m), names: Object.values(m).map((f) => f.name) };
  report.state = m.getUserNotificationState();
  await m.setCurrentUserRunValue({ name: workerData.name, command: workerData.command });
  report.read = await m.getCurrentUserRunValue(workerData.name);
  await m.deleteCurrentUserRunValue(workerData.name);
  report.afterDelete = await m.getCurrentUserRunValue(workerData.name);
  await m.createShortcut({ lnkPath: workerData.lnkPath, target: 'C:\\\\windows\\\\notepad.exe', args: workerData.command });
  try {
    m.getCurrentUserRunValue('');
  } catch (error) {
    report.thrown = { code: error.code, message: error.message };
  }
  parentPort.postMessage(report);
})().catch((error) => parentPort.postMessage({ error: String(error && error.stack) }));
`;

function runWorker(workerData) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(WORKER_SOURCE, { eval: true, workerData });
    let report;
    worker.on('message', (message) => {
      report = message;
    });
    worker.on('error', reject);
    worker.on('exit', (code) => (code === 0 && report ? resolve(report) : reject(new Error(`worker exit ${code}`))));
  });
}

test('worker threads load the module and use it alongside the main thread', async (t) => {
  const dir = ws.makeUnixVisibleDir('zanwel-win-shell-exports-');
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const m = ws.winShell();
  const jobs = [0, 1, 2].map((i) =>
    runWorker({
      module: paths.winShellModule,
      name: `zanwel-test worker ${process.pid}-${i}`,
      command: `worker command ${i}`,
      lnkPath: path.join(dir, `worker-${i}.lnk`),
    }),
  );
  // The main thread keeps using its own functions meanwhile.
  const mainName = `zanwel-test main ${process.pid}`;
  await m.setCurrentUserRunValue({ name: mainName, command: 'main' });
  const reports = await Promise.all(jobs);
  assert.equal(await m.getCurrentUserRunValue(mainName), 'main');
  await m.deleteCurrentUserRunValue(mainName);

  reports.forEach((report, i) => {
    assert.equal(report.error, undefined);
    assert.deepEqual(report.keys, EXPORTS);
    assert.deepEqual(report.names, EXPORTS);
    assert.equal(report.state, 'accepts-notifications');
    assert.equal(report.read, `worker command ${i}`);
    assert.equal(report.afterDelete, null);
    assert.deepEqual(report.thrown, { code: 'InvalidArg', message: 'name is required and must be non-empty' });
    const link = ws.lnkinfo(path.join(dir, `worker-${i}.lnk`));
    assert.equal(link.info['Command line arguments'], `worker command ${i}`);
  });
});
