'use strict';
// Registration when the host refuses to create an export's function or to
// set it on `exports`: loading throws the export's error with the refusal's
// status, and the registrars of the exports after it still run.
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
  scenarios[`load-${key}`] = () => {
    try {
      require(m.path);
      return { loaded: true };
    } catch (error) {
      return { threw: f.errorFacts(error) };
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

const cases = [
  {
    what: 'napi_create_function refused for get',
    module: 'webauthn', fault: 'napi_create_function:1:9', message: 'Failed to register function `get`',
    code: 'GenericFailure', failedAt: 0,
  },
  {
    what: 'napi_create_function refused for isSupported, with a status beyond the known ones',
    module: 'webauthn', fault: 'napi_create_function:3:1234', message: 'Failed to register function `is_supported`',
    code: 'Unknown', failedAt: 2,
  },
  {
    what: 'napi_set_named_property refused for create',
    module: 'webauthn', fault: 'napi_set_named_property:2:16', message: /^Failed to register export\b.*`create`/,
    code: 'Closing', failedAt: 1,
  },
  {
    what: 'napi_create_function refused for getCurrentUserRunValue',
    module: 'winShell', fault: 'napi_create_function:2:15',
    message: 'Failed to register function `get_current_user_run_value`', code: 'QueueFull', failedAt: 1,
  },
  {
    what: 'napi_set_named_property refused for createShortcut',
    module: 'winShell', fault: 'napi_set_named_property:1:2', message: /^Failed to register export\b.*`createShortcut`/,
    code: 'ObjectExpected', failedAt: 0,
  },
];

for (const c of cases) {
  const m = MODULES[c.module];
  test(c.what, { skip: !fs.existsSync(m.path) && 'module not built' }, () => {
    const run = f.runScenario(__filename, `load-${c.module}`, { faults: [c.fault] });
    assert.equal(run.exitCode, 0, run.stderr);
    const { threw } = run.result;
    assert.ok(threw, 'loading throws');
    if (typeof c.message === 'string') assert.equal(threw.message, c.message);
    else assert.match(threw.message, c.message);
    assert.equal(threw.code, c.code);

    // Every export's function is created, the failed one and all after it
    // included, in registration order; the one refused is marked.
    const steps = registrationSteps(run.log);
    const created = steps.filter(([fn]) => fn === 'napi_create_function').map(([, name]) => name);
    assert.deepEqual(created, m.exports);
    const refused = run.log.filter((line) => line.includes(' !'));
    const [fn] = c.fault.split(':');
    const status = c.fault.split(':')[2];
    assert.deepEqual(refused, [`${fn} ${m.exports[c.failedAt]} !${status}`]);
    // Until the refusal each export is created and then set, in turn.
    const before = steps.slice(0, 2 * c.failedAt);
    assert.deepEqual(before, m.exports.slice(0, c.failedAt).flatMap((name) => [
      ['napi_create_function', name], ['napi_set_named_property', name]]));
  });
}

test('without a refusal the same load succeeds', () => {
  const run = f.runScenario(__filename, 'load-webauthn');
  assert.deepEqual(run.result, { loaded: true });
  assert.deepEqual(registrationSteps(run.log), MODULES.webauthn.exports.flatMap((name) => [
    ['napi_create_function', name], ['napi_set_named_property', name]]));
});
