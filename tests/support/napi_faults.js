'use strict';
// Runs scenarios against the test-only variants of the modules
// (build/win-x64/test-variant), whose Node-API table can be made to refuse
// calls and which count their live objects.
//
// A test file lists its scenarios and calls runScenarios(__filename, scenarios)
// at the top: run as a test it returns false and the file declares its tests;
// run as a scenario child (runScenario) it runs the one scenario named in the
// environment, prints what it returns as JSON and returns true. Each scenario
// runs in a fresh node.exe with --expose-gc, so that faults given through the
// environment hold from the module's very first call, finalizers can be run
// before the live objects are counted, and an uncaught exception stays in
// the child.
//
// The controls, all read once when the module binds its table:
//   ZANWEL_NAPI_FAULTS    "napi_create_function:1:9,...": the Nth call of the
//                         function returns the status (N = 0: every call)
//   ZANWEL_NAPI_UNBOUND   "napi_delete_async_work,...": left to the fallback
//   ZANWEL_NAPI_CALL_LOG  file that receives one line per call,
//                         "<function>[ <name>][ !<status>]"
// and, on the variant's exports, the non-enumerable __testing object:
// inject(name, nth, status), clear(), calls(), platformCalls(),
// workStatus(status), live(). Some platform calls are scripted through
// ZANWEL_SCRIPT_<call>, read at every call (common/platform_script.h).

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const paths = require('./paths');
const { freshFile } = require('./scratch_files');

const variantDir = path.join(paths.outDir, 'test-variant');
const variant = {
  webauthn: path.join(variantDir, 'zanwel_webauthn.node'),
  winShell: path.join(variantDir, 'zanwel_win_shell.node'),
};

const SCENARIO_VAR = 'ZANWEL_FAULT_SCENARIO';
const RESULT_MARK = '@@scenario-result ';

// Statuses of napi_status by name, as tests use them.
const status = {
  invalid_arg: 1,
  object_expected: 2,
  string_expected: 3,
  generic_failure: 9,
  pending_exception: 10,
  cancelled: 11,
  queue_full: 15,
  closing: 16,
  would_deadlock: 21,
  no_external_buffers_allowed: 22,
};

function readLines(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line !== '');
}

// Runs one scenario of `file` in a child; returns { exitCode, stdout, stderr,
// result, log }: result is what the scenario returned, log the call log.
function runScenario(file, name, { faults = [], unbound = [], env = {} } = {}) {
  const log = freshFile('napi-calls');
  const childEnv = {
    ...process.env,
    ...env,
    [SCENARIO_VAR]: name,
    ZANWEL_NAPI_FAULTS: faults.join(','),
    ZANWEL_NAPI_UNBOUND: unbound.join(','),
    ZANWEL_NAPI_CALL_LOG: log,
  };
  delete childEnv.NODE_TEST_CONTEXT;
  const child = spawnSync(process.execPath, ['--expose-gc', file], { env: childEnv, encoding: 'utf8' });
  if (child.error) throw child.error;
  const mark = child.stdout.lastIndexOf(RESULT_MARK);
  const run = {
    exitCode: child.status,
    stdout: child.stdout,
    stderr: child.stderr,
    result: undefined,
    log: readLines(log),
  };
  if (mark >= 0) run.result = JSON.parse(child.stdout.slice(mark + RESULT_MARK.length));
  return run;
}

// The same, for a scenario that must run through: its result, or a failure
// that shows what the child said.
function scenarioResult(file, name, options) {
  const run = runScenario(file, name, options);
  if (run.exitCode !== 0 || run.result === undefined) {
    throw new Error(`scenario ${name} ended with ${run.exitCode}\n--- stdout\n${run.stdout}\n--- stderr\n${run.stderr}`);
  }
  return run.result;
}

function runScenarios(file, scenarios) {
  const name = process.env[SCENARIO_VAR];
  if (!name) return false;
  delete process.env[SCENARIO_VAR];
  const scenario = scenarios[name];
  if (!scenario) throw new Error(`no scenario ${name} in ${file}`);
  Promise.resolve()
    .then(scenario)
    .then((result) => process.stdout.write(`\n${RESULT_MARK}${JSON.stringify(result ?? null)}\n`))
    .catch((error) => {
      process.stderr.write(`scenario ${name} failed: ${error && error.stack}\n`);
      process.exitCode = 1;
    });
  return true;
}

// Within a scenario child: lets pending callbacks and finalizers run, so
// that what is still counted afterwards is really live.
async function settle() {
  for (let round = 0; round < 4; round += 1) {
    global.gc();
    await new Promise((resolve) => setImmediate(resolve));
  }
}

// What a test compares of a thrown or rejected value.
function errorFacts(error) {
  if (!(error instanceof Error)) return { notAnError: String(error) };
  const facts = { message: error.message, code: error.code };
  if (Object.prototype.hasOwnProperty.call(error, 'name')) facts.name = error.name;
  return facts;
}

// The outcome of a synchronous call: what it threw, or what it returned.
function outcome(call) {
  try {
    const value = call();
    return { returned: value instanceof Promise ? 'promise' : typeof value };
  } catch (error) {
    return { threw: errorFacts(error) };
  }
}

// A promise's state as seen now, without waiting for it.
function watch(promise) {
  const state = { settled: 'pending' };
  promise.then(
    (value) => Object.assign(state, { settled: 'resolved', value }),
    (error) => Object.assign(state, { settled: 'rejected', error: errorFacts(error) }),
  );
  return state;
}

function testingOf(module) {
  const t = module.__testing;
  return {
    inject: (name, nth, code) => t.inject(name, nth, code),
    clear: () => t.clear(),
    calls: () => t.calls().split('\n').filter((line) => line !== ''),
    platformCalls: () => t.platformCalls().split('\n').filter((line) => line !== ''),
    workStatus: (code) => t.workStatus(code),
    live: () => t.live(),
  };
}

const NOTHING_LIVE = Object.freeze({ tasks: 0, jobs: 0, ownedBytes: 0, brokerRecords: 0, workItems: 0 });

module.exports = {
  variant,
  status,
  NOTHING_LIVE,
  runScenario,
  scenarioResult,
  runScenarios,
  settle,
  errorFacts,
  outcome,
  watch,
  testingOf,
};
