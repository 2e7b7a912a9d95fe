'use strict';
// Times the product modules against the floor (bench_floor.node, built from
// tests/bench/floor_addon.cc) in this one process: the same calls, the same
// arguments, the same broker double, batches of the sides taking turns so
// that drift of the machine falls on all of them. Prints the median
// nanoseconds per call of each and their ratios. It asserts nothing about
// time: a tool, not a test.
//
// Run it through `bash scripts/bench` (Wine, a throwaway prefix, the broker
// double installed). Arguments: names of cases to run (default all),
// `--reps N` (repetitions, default 15), `--scale F` (iterations times F),
// `--baseline DIR` (a directory holding another build of both modules,
// timed as a third side).

const assert = require('node:assert/strict');
const path = require('node:path');
const broker = require('../support/broker_double');
const paths = require('../support/paths');
const { createOptions } = require('../support/ceremony_options');

// Before either module first touches the broker: a process keeps the first
// webauthn.dll it loads.
broker.installBroker();

const args = process.argv.slice(2);
const option = (name, fallback, convert = Number) => {
  const at = args.indexOf(name);
  if (at === -1) return fallback;
  const value = convert(args[at + 1]);
  args.splice(at, 2);
  return value;
};
const REPS = option('--reps', 15);
const SCALE = option('--scale', 1);
const BASELINE = option('--baseline', null, String);

const modulesIn = (dir) => ({
  webauthn: require(path.join(dir, path.basename(paths.webauthnModule))),
  winShell: require(path.join(dir, path.basename(paths.winShellModule))),
});
const ours = modulesIn(paths.outDir);
// Another build of the modules, from its own files, so that the host loads
// it beside ours: the before of a change, timed in the same process.
const baseline = BASELINE && modulesIn(path.resolve(BASELINE));
const floor = require(path.join(paths.doublesDir, 'bench_floor.node'));

const windowHandle = floor.desktopWindowHandle();
const CREATE = createOptions({ windowHandle });
// 64 credentials, then a `pin` that is no string: both sides read every
// field, refuse the last one and throw, so no promise or work item is made.
const EXCLUDE_64 = createOptions({
  excludeCredentials: Array.from({ length: 64 }, (_, i) => ({
    id: Buffer.alloc(32, i),
    ...(i % 2 ? { transports: 0x10 } : {}),
  })),
  timeout: 60000,
  userVerification: 1,
  requireResidentKey: true,
  windowHandle,
  pin: 0,
});

const REFUSED_AT_ONCE = createOptions({ rpId: 5 });

function throws(fn) {
  try {
    fn();
  } catch (error) {
    return error;
  }
  throw new Error('expected a throw');
}

// Each case: how to call it once, given the modules (ours, the baseline's)
// or the floor, iterations per batch, and a check that every side does the
// same job before anything is timed.
const sameResult = (iterations, call) => ({
  iterations,
  call,
  check(sides) {
    for (const side of sides.slice(1)) assert.deepEqual(side(), sides[0]());
  },
});

// create() of options that every side refuses: only the synchronous part runs.
const refusedCreate = (iterations, options) => ({
  iterations,
  call: (m) => throws(() => m.webauthn.create(options)),
  check(sides) {
    for (const side of sides) assert.equal(side().message, 'invalid WebAuthn registration options');
  },
});

const CASES = {
  getUserNotificationState: sameResult(200000, (m) => m.winShell.getUserNotificationState()),
  getBackendInfo: sameResult(5000, (m) => m.webauthn.getBackendInfo()),
  create: {
    iterations: 500,
    async: true,
    call: (m) => m.webauthn.create(CREATE),
    async check(sides) {
      const [first, ...others] = await Promise.all(sides.map((side) => side()));
      for (const other of others) {
        assert.deepEqual(Object.keys(other), Object.keys(first));
        for (const key of Object.keys(first)) assert.ok(Buffer.from(other[key]).equals(Buffer.from(first[key])), key);
      }
    },
  },
  // What decodeCreate64 costs beyond the decode: the same refusal, thrown
  // at the first field.
  refuseCreate: refusedCreate(20000, REFUSED_AT_ONCE),
  decodeCreate64: refusedCreate(5000, EXCLUDE_64),
};

const now = () => process.hrtime.bigint();

function batch(fn, iterations) {
  const start = now();
  for (let i = 0; i < iterations; i += 1) fn();
  return Number(now() - start) / iterations;
}

// One create at a time, each awaited: the cost of a whole round trip.
async function asyncBatch(fn, iterations) {
  const start = now();
  for (let i = 0; i < iterations; i += 1) await fn();
  return Number(now() - start) / iterations;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// The sides timed against each other, as module sets: the floor exports the
// measured functions under the modules' names.
const SIDES = [
  ['ours', ours],
  ...(baseline ? [['baseline', baseline]] : []),
  ['floor', { webauthn: floor, winShell: floor }],
];

async function measure(c) {
  const iterations = Math.max(1, Math.round(c.iterations * SCALE));
  const run = c.async ? asyncBatch : batch;
  const calls = SIDES.map(([, modules]) => () => c.call(modules));
  // Warm every side up (JIT, caches, the broker binding) before any timing.
  for (const call of calls) await run(call, Math.ceil(iterations / 4));
  const times = calls.map(() => []);
  for (let rep = 0; rep < REPS; rep += 1) {
    // Each repetition starts with another side, so that none always
    // inherits the garbage of the same neighbour.
    for (let k = 0; k < calls.length; k += 1) {
      const side = (rep + k) % calls.length;
      times[side].push(await run(calls[side], iterations));
    }
  }
  return times.map(median);
}

function format(ns) {
  return ns >= 10000 ? `${(ns / 1000).toFixed(1)} us` : `${ns.toFixed(0)} ns`;
}

async function main() {
  const names = args.length ? args : Object.keys(CASES);
  for (const name of names) if (!CASES[name]) throw new Error(`unknown case ${name}; known: ${Object.keys(CASES)}`);
  const floorAt = SIDES.length - 1;
  const ratios = SIDES.slice(0, floorAt).map(([side]) => `${side}/floor`);
  if (baseline) ratios.push('ours/baseline');
  console.log(`node ${process.version}, ${REPS} repetitions, median per call`);
  console.log(['case'.padEnd(26), ...SIDES.map(([side]) => side.padStart(10)),
    ...ratios.map((ratio) => ratio.padStart(15)), '  iterations'].join(''));
  for (const name of names) {
    const c = CASES[name];
    await c.check(SIDES.map(([, modules]) => () => c.call(modules)));
    const times = await measure(c);
    const values = times.slice(0, floorAt).map((time) => time / times[floorAt]);
    if (baseline) values.push(times[0] / times[1]);
    console.log([name.padEnd(26), ...times.map((time) => format(time).padStart(10)),
      ...values.map((value) => `${value.toFixed(2)}x`.padStart(15)),
      `  ${Math.max(1, Math.round(c.iterations * SCALE))}`].join(''));
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
