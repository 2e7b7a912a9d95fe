'use strict';
// Times the product modules against the floor (bench_floor.node, built from
// tests/bench/floor_addon.cc) in this one process: the same calls, the same
// arguments, the same broker double, batches of the two taking turns so that
// drift of the machine falls on both. Prints the median nanoseconds per call
// of each and their ratio. It asserts nothing about time: a tool, not a test.
//
// Run it through `bash scripts/bench` (Wine, a throwaway prefix, the broker
// double installed). Arguments: names of cases to run (default all),
// `--reps N` (repetitions, default 15), `--scale F` (iterations times F).

const assert = require('node:assert/strict');
const path = require('node:path');
const broker = require('../support/broker_double');
const paths = require('../support/paths');
const { createOptions } = require('../support/ceremony_options');

// Before either module first touches the broker: a process keeps the first
// webauthn.dll it loads.
broker.installBroker();

const ours = { webauthn: require(paths.webauthnModule), winShell: require(paths.winShellModule) };
const floor = require(path.join(paths.doublesDir, 'bench_floor.node'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  if (at === -1) return fallback;
  const value = Number(args[at + 1]);
  args.splice(at, 2);
  return value;
};
const REPS = option('--reps', 15);
const SCALE = option('--scale', 1);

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

// A synchronous export whose results must be alike on both sides.
function sameResult(iterations, oursCall, floorCall) {
  return {
    iterations,
    ours: oursCall,
    floor: floorCall,
    check() {
      assert.deepEqual(this.ours(), this.floor());
    },
  };
}

// create() of options that both sides refuse: only the synchronous part runs.
function refusedCreate(options, iterations) {
  return {
    iterations,
    ours: () => throws(() => ours.webauthn.create(options)),
    floor: () => throws(() => floor.create(options)),
    check() {
      for (const side of [this.ours, this.floor]) assert.equal(side().message, 'invalid WebAuthn registration options');
    },
  };
}

// Each case: how to call each side once, iterations per batch, and a check
// that both sides did the same job before anything is timed.
const CASES = {
  getUserNotificationState: sameResult(200000, () => ours.winShell.getUserNotificationState(),
    () => floor.getUserNotificationState()),
  getBackendInfo: sameResult(5000, () => ours.webauthn.getBackendInfo(), () => floor.getBackendInfo()),
  create: {
    iterations: 500,
    async: true,
    ours: () => ours.webauthn.create(CREATE),
    floor: () => floor.create(CREATE),
    async check() {
      const [a, b] = [await this.ours(), await this.floor()];
      assert.deepEqual(Object.keys(a), Object.keys(b));
      for (const key of Object.keys(a)) assert.ok(Buffer.from(a[key]).equals(Buffer.from(b[key])), key);
    },
  },
  // What decodeCreate64 costs beyond the decode: the same refusal, thrown
  // at the first field.
  refuseCreate: refusedCreate(REFUSED_AT_ONCE, 20000),
  decodeCreate64: refusedCreate(EXCLUDE_64, 5000),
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

async function measure(c) {
  const iterations = Math.max(1, Math.round(c.iterations * SCALE));
  const run = c.async ? asyncBatch : batch;
  // Warm both sides up (JIT, caches, the broker binding) before any timing.
  await run(c.ours, Math.ceil(iterations / 4));
  await run(c.floor, Math.ceil(iterations / 4));
  const times = { ours: [], floor: [] };
  for (let rep = 0; rep < REPS; rep += 1) {
    // Alternate who goes first, so that neither always inherits the other's garbage.
    const order = rep % 2 ? ['floor', 'ours'] : ['ours', 'floor'];
    for (const side of order) times[side].push(await run(c[side], iterations));
  }
  return { iterations, ours: median(times.ours), floor: median(times.floor) };
}

function format(ns) {
  return ns >= 10000 ? `${(ns / 1000).toFixed(1)} us` : `${ns.toFixed(0)} ns`;
}

async function main() {
  const names = args.length ? args : Object.keys(CASES);
  for (const name of names) if (!CASES[name]) throw new Error(`unknown case ${name}; known: ${Object.keys(CASES)}`);
  console.log(`node ${process.version}, ${REPS} repetitions, median per call`);
  console.log(`${'case'.padEnd(26)}${'ours'.padStart(12)}${'floor'.padStart(12)}${'ratio'.padStart(9)}   iterations`);
  for (const name of names) {
    const c = CASES[name];
    await c.check();
    const r = await measure(c);
    console.log(
      `${name.padEnd(26)}${format(r.ours).padStart(12)}${format(r.floor).padStart(12)}` +
        `${(r.ours / r.floor).toFixed(2).padStart(8)}x   ${r.iterations}`,
    );
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
