'use strict';
// Workers terminated with calls of both modules in flight: the host refuses
// every settling while a Worker's environment tears down. The process goes
// on, the main thread's calls still work, and nothing of the dropped calls
// stays behind: no live object, no work item, no memory that grows round
// after round.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Worker } = require('node:worker_threads');
const broker = require('./support/broker_double');
const f = require('./support/napi_faults');
const { createOptions } = require('./support/ceremony_options');

const RUN_NAME = 'ZanwelTerminatedWorkerProbe';

// Runs in each Worker: starts `count` calls of every kind, tells the main
// thread (once they have settled, with `finishFirst`), and waits to be
// terminated. Their outcomes are not the point here.
function startCallsInWorker() {
  const { parentPort, workerData: d } = require('node:worker_threads');
  const m = require(d.module);
  const { createOptions, getOptions } = require(d.ceremonyOptions);
  const calls = {
    isSupported: () => m.isSupported(),
    create: () => m.create(createOptions()),
    get: () => m.get(getOptions()),
    createShortcut: (i) => m.createShortcut({ lnkPath: `${d.dir}\\in-flight-${i}.lnk`, target: d.target }),
    getRunValue: () => m.getCurrentUserRunValue(d.runName),
    setRunValue: (i) => m.setCurrentUserRunValue({ name: d.runName, command: `probe ${i}` }),
  };
  const started = [];
  for (let i = 0; i < d.count; i += 1) {
    for (const kind of d.kinds) started.push(calls[kind](i).catch(() => {}));
  }
  if (d.finishFirst) Promise.all(started).then(() => parentPort.postMessage('settled'));
  else parentPort.postMessage('started');
}

// Within a scenario child: `rounds` Workers in turn, each terminated as soon
// as its calls are started (or, with `finishFirst`, settled). Returns the jobs the module had in flight at
// each termination and the process's RSS after each round.
async function terminateWithCallsInFlight(module, kinds, { rounds, count, finishFirst = false }) {
  const t = f.testingOf(require(module));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-terminate-'));
  const workerData = {
    // A target on C:, not node.exe on Z: (the root file system): saving a
    // link asks for its target volume's label and serial, and where Wine
    // cannot read the root's device it says so on stderr for every save.
    module, kinds, count, finishFirst, dir, runName: RUN_NAME, target: 'C:\\windows\\notepad.exe',
    ceremonyOptions: require.resolve('./support/ceremony_options'),
  };
  const inFlight = [];
  const rss = [];
  for (let round = 0; round < rounds; round += 1) {
    const worker = new Worker(`(${startCallsInWorker})()`, { eval: true, workerData });
    await new Promise((resolve, reject) => {
      worker.once('message', resolve);
      worker.once('error', reject);
    });
    inFlight.push(t.live().jobs);
    await worker.terminate();
    await f.settle();
    rss.push(process.memoryUsage().rss);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { inFlight, rss, live: t.live() };
}

// Enough rounds for the process's memory to settle before it is measured,
// and enough calls for a leak of some hundred bytes a call to show.
const LEAK = { rounds: 30, warmUp: 10, count: 1600 };

const scenarios = {
  async 'webauthn-in-flight'() {
    broker.useScenario({ make: { delay: 20 }, get: { delay: 20 } });
    const dropped = await terminateWithCallsInFlight(f.variant.webauthn, ['create', 'get', 'isSupported'],
      { rounds: 3, count: 50 });
    const m = require(f.variant.webauthn);
    const after = await Promise.all([m.isSupported(), m.create(createOptions()).then((result) => Object.keys(result))]);
    await f.settle();
    return { ...dropped, after, live: f.testingOf(m).live() };
  },

  async 'win-shell-in-flight'() {
    const dropped = await terminateWithCallsInFlight(f.variant.winShell,
      ['createShortcut', 'getRunValue', 'setRunValue'], { rounds: 3, count: 50 });
    const m = require(f.variant.winShell);
    await m.setCurrentUserRunValue({ name: RUN_NAME, command: 'after' });
    const after = [await m.getCurrentUserRunValue(RUN_NAME), await m.deleteCurrentUserRunValue(RUN_NAME)];
    await f.settle();
    return { ...dropped, after, live: f.testingOf(m).live() };
  },

  // The same rounds with the calls settled before each termination first:
  // Workers themselves cost the process some memory each time here.
  async leak() {
    const { rounds, count } = LEAK;
    const settled = await terminateWithCallsInFlight(f.variant.webauthn, ['isSupported'],
      { rounds, count, finishFirst: true });
    const dropped = await terminateWithCallsInFlight(f.variant.webauthn, ['isSupported'], { rounds, count });
    return { settledRss: settled.rss, ...dropped };
  },
};

if (f.runScenarios(__filename, scenarios)) return;

test.before(() => broker.installBroker('broker'));
test.after(() => broker.removeBroker());

test('create, get and isSupported in flight in a terminated Worker: no crash, the main thread goes on', () => {
  const result = f.scenarioResult(__filename, 'webauthn-in-flight');
  assert.ok(result.inFlight.every((jobs) => jobs > 0), `jobs in flight: ${result.inFlight}`);
  assert.deepEqual(result.after, [true, ['rawId', 'attestationObject', 'clientDataJSON', 'authenticatorAttachment']]);
  assert.deepEqual(result.live, f.NOTHING_LIVE);
});

test('createShortcut and Run calls in flight in a terminated Worker: no crash, the main thread goes on', () => {
  const result = f.scenarioResult(__filename, 'win-shell-in-flight');
  assert.ok(result.inFlight.every((jobs) => jobs > 0), `jobs in flight: ${result.inFlight}`);
  // JSON has no undefined: deleteCurrentUserRunValue's undefined reads as null.
  assert.deepEqual(result.after, ['after', null]);
  assert.deepEqual(result.live, f.NOTHING_LIVE);
});

test('Workers terminated with calls in flight, round after round, leave nothing behind', () => {
  const { inFlight, rss, settledRss, live } = f.scenarioResult(__filename, 'leak');
  assert.ok(inFlight.every((jobs) => jobs > 0), `jobs in flight: ${inFlight}`);
  assert.deepEqual(live, f.NOTHING_LIVE);
  // Work items kept after a refused settling grew the later rounds by some
  // 500 KB each over those whose calls had settled; the host's own share of
  // dropped calls stays near half that.
  const growth = (series) => (series[LEAK.rounds - 1] - series[LEAK.warmUp - 1]) / (LEAK.rounds - LEAK.warmUp) / 1024;
  const excess = growth(rss) - growth(settledRss);
  assert.ok(excess < 360, `dropped calls grew RSS by ${Math.round(excess)} KB a round more than settled ones\n` +
    `dropped: ${rss}\nsettled: ${settledRss}`);
});
