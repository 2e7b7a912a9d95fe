'use strict';
// Registration when the host refuses to create an export's function or to
// set it on `exports`: loading throws the first refused export's error with
// the refusal's status, and every other export is still set.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const f = require('./support/napi_faults');

const MODULES = {
  webauthn: {
    path: f.variant.webauthn,
    exports: ['get', 'create', 'isSupported', 'getBackendInfo'],
  },
  winShell: {
    path: f.variant.winShell,
    exports: ['createShortcut', 'getCurrentUserRunValue', 'setCurrentUserRunValue', 'getUserNotificationState',
      'deleteCurrentUserRunValue'],
  },
};

const scenarios = {};
for (const [key, m] of Object.entries(MODULES)) {
  // Loaded through process.dlopen, so that the exports object stays in hand
  // when loading throws.
  scenarios[`load-${key}`] = () => {
    const module = { exports: {} };
    try {
      process.dlopen(module, m.path);
      return { loaded: true, keys: Object.keys(module.exports) };
    } catch (error) {
      return { threw: f.errorFacts(error), keys: Object.keys(module.exports) };
    }
  };
}
if (f.runScenarios(__filename, scenarios)) return;

// The registration steps of the call log, as [function, name] pairs.
function registrationSteps(log) {
  return log
    .filter((line) => /^napi_(create_function|set_named_property) /.test(line))
    .map((line) => line.split(' ').slice(0, 2));
}

// `faults` are the refusals, `refusedAt` the index of the export each one
// hits; the error thrown is the first one's.
const cases = [
  {
    what: 'napi_create_function refused for get',
    module: 'webauthn', faults: ['napi_create_function:1:9'], refusedAt: [0],
    message: 'Failed to register function `get`', code: 'GenericFailure',
  },
  {
    what: 'napi_create_function refused for isSupported, with a status beyond the known ones',
    module: 'webauthn', faults: ['napi_create_function:3:1234'], refusedAt: [2],
    message: 'Failed to register function `is_supported`', code: 'Unknown',
  },
  {
    what: 'napi_set_named_property refused for create',
    module: 'webauthn', faults: ['napi_set_named_property:2:16'], refusedAt: [1],
    message: /^Failed to register export\b.*`create`/, code: 'Closing',
  },
  {
    what: 'napi_set_named_property refused for get, then napi_create_function for getBackendInfo',
    module: 'webauthn', faults: ['napi_set_named_property:1:15', 'napi_create_function:4:9'], refusedAt: [0, 3],
    message: /^Failed to register export\b.*`get`/, code: 'QueueFull',
  },
  {
    what: 'napi_create_function refused for getCurrentUserRunValue',
    module: 'winShell', faults: ['napi_create_function:2:15'], refusedAt: [1],
    message: 'Failed to register function `get_current_user_run_value`', code: 'QueueFull',
  },
  {
    what: 'napi_set_named_property refused for createShortcut',
    module: 'winShell', faults: ['napi_set_named_property:1:2'], refusedAt: [0],
    message: /^Failed to register export\b.*`createShortcut`/, code: 'ObjectExpected',
  },
  {
    what: 'napi_create_function refused for createShortcut',
    module: 'winShell', faults: ['napi_create_function:1:9'], refusedAt: [0],
    message: 'Failed to register function `create_shortcut`', code: 'GenericFailure',
  },
  {
    // createShortcut is never set, so getUserNotificationState is the third
    // napi_set_named_property.
    what: 'napi_create_function refused for createShortcut, then napi_set_named_property for getUserNotificationState',
    module: 'winShell', faults: ['napi_create_function:1:21', 'napi_set_named_property:3:16'], refusedAt: [0, 3],
    message: 'Failed to register function `create_shortcut`', code: 'WouldDeadlock',
  },
];

for (const c of cases) {
  const m = MODULES[c.module];
  test(c.what, { skip: !fs.existsSync(m.path) && 'module not built' }, () => {
    const run = f.runScenario(__filename, `load-${c.module}`, { faults: c.faults });
    assert.equal(run.exitCode, 0, run.stderr);
    const { threw, keys } = run.result;
    assert.ok(threw, 'loading throws');
    if (typeof c.message === 'string') assert.equal(threw.message, c.message);
    else assert.match(threw.message, c.message);
    assert.equal(threw.code, c.code);
    // Every export but the refused ones is set, in registration order.
    assert.deepEqual(keys, m.exports.filter((_, i) => !c.refusedAt.includes(i)));

    // Every export's function is created, in registration order, and each
    // one created is set; the refused calls are marked.
    const refused = run.log.filter((line) => line.includes(' !'));
    assert.deepEqual(refused, c.faults.map((fault, i) => {
      const [fn, , status] = fault.split(':');
      return `${fn} ${m.exports[c.refusedAt[i]]} !${status}`;
    }));
    const notCreated = m.exports.filter((_, i) => c.faults.some((fault, k) =>
      c.refusedAt[k] === i && fault.startsWith('napi_create_function:')));
    assert.deepEqual(registrationSteps(run.log), m.exports.flatMap((name) => (notCreated.includes(name)
      ? [['napi_create_function', name]]
      : [['napi_create_function', name], ['napi_set_named_property', name]])));
  });
}

test('without a refusal the same load succeeds', () => {
  const run = f.runScenario(__filename, 'load-webauthn');
  assert.deepEqual(run.result, { loaded: true, keys: MODULES.webauthn.exports });
  assert.deepEqual(registrationSteps(run.log), MODULES.webauthn.exports.flatMap((name) => [
    ['napi_create_function', name], ['napi_set_named_property', name]]));
});
