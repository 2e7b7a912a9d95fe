'use strict';
// createShortcut against the spy shell link (tests/doubles/shell_link_spy),
// for what Wine's own object cannot show: the two identity properties, the
// exact calls and their order, steps that fail, interfaces answered as NULL,
// the release order, the error object, and the apartment left behind.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const spy = require('./support/shell_link_spy');
const ws = require('./support/win_shell');
const { variant, testingOf } = require('./support/napi_faults');

const VT_LPWSTR = 31;
const VT_CLSID = 72;

let dir;
let count = 0;
const freshLnk = () => path.join(dir, `spy-${++count}.lnk`);

test.before(() => {
  spy.registerSpy();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-win-shell-spy-'));
});
test.after(() => {
  spy.useSpyScenario(null);
  spy.unregisterSpy();
  fs.rmSync(dir, { recursive: true, force: true });
});

// The spy's own plumbing (loading, class factory, raising its error object)
// is left out; what stays is what the module did to the object, plus the end
// of the object and of the error object, and DllCanUnloadNow, which Wine's
// COM calls when the last apartment using the spy is left.
const PLUMBING = new Set(['loaded', 'unloaded', 'DllGetClassObject', 'SetErrorInfo', 'ErrorInfo.AddRef']);

function trace(calls) {
  return calls
    .filter((call) => !PLUMBING.has(call.method))
    .map((call) => {
      switch (call.method) {
        case 'QueryInterface':
          return `QueryInterface(${call.iidName})`;
        case 'AddRef':
        case 'Release':
          return `${call.method}(${call.interface})`;
        case 'SetValue':
          return `SetValue(${call.keyName})`;
        default:
          return call.method;
      }
    });
}

// Runs one createShortcut with a scenario; returns its outcome and the calls.
async function run(options, scenario = null, module = ws.winShell()) {
  spy.useSpyScenario(scenario);
  const log = spy.startSpyLog();
  let error;
  try {
    assert.equal(await module.createShortcut(options), undefined);
  } catch (e) {
    error = e;
  }
  const calls = spy.readSpyCalls(log);
  return { error, calls, trace: trace(calls), find: (method) => calls.filter((c) => c.method === method) };
}

const CLSID_TEXT = '{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}';
const CLSID_UPPER = CLSID_TEXT.toUpperCase();

const fullOptions = () => ({
  lnkPath: freshLnk(),
  target: 'C:\\Program Files\\Zanwel\\zanwel.exe',
  args: '--from-shortcut',
  appUserModelId: 'Zanwel.Desktop',
  toastActivatorClsid: CLSID_TEXT,
  iconPath: 'C:\\Program Files\\Zanwel\\zanwel.ico',
  iconIndex: 2,
  workingDir: 'C:\\Program Files\\Zanwel',
  description: 'Zanwel desktop',
});

// A scenario key's own call as the trace names it:
// 'QueryInterface.IPersistFile' is 'QueryInterface(IPersistFile)'.
const traceName = (step) => step.replace(/^(QueryInterface|SetValue)\.(.+)$/, '$1($2)');

// Every scripted step, in order, each interface let go once it is done with,
// then the object and the apartment.
const RELEASED_AFTER = { Commit: ['Release(IPropertyStore)'], Save: ['Release(IPersistFile)'] };
const FULL_STEPS = [
  ...spy.STEP_KEYS.flatMap((step) => [traceName(step), ...(RELEASED_AFTER[step] ?? [])]),
  'Release(IShellLinkW)',
  'destroyed',
  'DllCanUnloadNow',
];

test.describe('calls made on success', () => {
  test('only lnkPath and target: no property store, two releases, apartment left', async () => {
    const lnkPath = freshLnk();
    const { error, trace: calls, find } = await run({ lnkPath, target: 'C:\\a.exe' });
    assert.equal(error, undefined);
    assert.deepEqual(calls, [
      'CreateInstance', 'SetPath', 'QueryInterface(IPersistFile)', 'Save', 'Release(IPersistFile)',
      'Release(IShellLinkW)', 'destroyed', 'DllCanUnloadNow',
    ]);
    const [created] = find('CreateInstance');
    assert.equal(created.iidName, 'IShellLinkW');
    assert.equal(created.outer, false);
    assert.ok(['STA', 'MAINSTA'].includes(created.apartment), `apartment ${created.apartment}`);
    assert.deepEqual(find('Save').map((c) => [c.path, c.fRemember]), [[lnkPath, 1]]);
    assert.ok(fs.existsSync(lnkPath));
  });

  test('every field: each setter once, both properties, one commit, in order', async () => {
    const options = fullOptions();
    const { error, trace: calls, find } = await run(options);
    assert.equal(error, undefined);
    assert.deepEqual(calls, FULL_STEPS);
    assert.equal(find('SetPath')[0].path, options.target);
    assert.equal(find('SetArguments')[0].arguments, options.args);
    assert.deepEqual([find('SetIconLocation')[0].path, find('SetIconLocation')[0].index], [options.iconPath, 2]);
    assert.equal(find('SetWorkingDirectory')[0].dir, options.workingDir);
    assert.equal(find('SetDescription')[0].description, options.description);
    // The identifier as a string, the activator parsed into a GUID.
    assert.deepEqual(find('SetValue').map((c) => [c.key.pid, c.vt, c.value]), [
      [5, VT_LPWSTR, 'Zanwel.Desktop'],
      [26, VT_CLSID, CLSID_UPPER],
    ]);
    for (const call of find('SetValue')) assert.equal(call.key.fmtid, '{9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}');
    // The spy saves what was committed.
    const saved = JSON.parse(fs.readFileSync(options.lnkPath, 'utf8'));
    assert.deepEqual(saved.properties.map((p) => [p.pid, p.vt, p.value]), [
      [5, VT_LPWSTR, 'Zanwel.Desktop'],
      [26, VT_CLSID, CLSID_UPPER],
    ]);
  });

  test('either identity property alone opens the store for just that one', async () => {
    for (const [field, value, key] of [
      ['appUserModelId', 'Zanwel.Alone', 'System.AppUserModel.ID'],
      ['toastActivatorClsid', CLSID_TEXT, 'System.AppUserModel.ToastActivatorCLSID'],
    ]) {
      const { error, trace: calls } = await run({ lnkPath: freshLnk(), target: 'C:\\a.exe', [field]: value });
      assert.equal(error, undefined, field);
      assert.deepEqual(calls.slice(0, 6), [
        'CreateInstance', 'SetPath', 'QueryInterface(IPropertyStore)', `SetValue(${key})`, 'Commit',
        'Release(IPropertyStore)',
      ], field);
    }
  });

  test('empty optional strings are still handed to their setters', async () => {
    const options = {
      lnkPath: freshLnk(), target: 'C:\\a.exe', args: '', iconPath: '', workingDir: '', description: '', appUserModelId: '',
    };
    const { error, find } = await run(options);
    assert.equal(error, undefined);
    assert.deepEqual(find('SetArguments').map((c) => c.arguments), ['']);
    assert.deepEqual(find('SetIconLocation').map((c) => [c.path, c.index]), [['', 0]]);
    assert.deepEqual(find('SetWorkingDirectory').map((c) => c.dir), ['']);
    assert.deepEqual(find('SetDescription').map((c) => c.description), ['']);
    assert.deepEqual(find('SetValue').map((c) => [c.vt, c.value]), [[VT_LPWSTR, '']]);
  });

  test('iconIndex: used only with iconPath, 0 when absent, as Node-API reads the number', async () => {
    const cases = [
      [{ iconIndex: 5 }, []],
      [{ iconPath: 'C:\\i.ico' }, [['C:\\i.ico', 0]]],
      [{ iconPath: 'C:\\i.ico', iconIndex: -1 }, [['C:\\i.ico', -1]]],
      [{ iconPath: 'C:\\i.ico', iconIndex: 3.7 }, [['C:\\i.ico', 3]]],
      [{ iconPath: 'C:\\i.ico', iconIndex: 2147483647 }, [['C:\\i.ico', 2147483647]]],
    ];
    for (const [options, expected] of cases) {
      const { error, find } = await run({ lnkPath: freshLnk(), target: 'C:\\a.exe', ...options });
      assert.equal(error, undefined);
      assert.deepEqual(find('SetIconLocation').map((c) => [c.path, c.index]), expected, JSON.stringify(options));
    }
  });

  test('texts are passed unchanged: blanks are not trimmed', async () => {
    const { error, find } = await run({ lnkPath: ' ', target: ' ', args: '  a  ' }, { Save: 0x80070005 });
    assert.ok(error);
    assert.equal(find('SetPath')[0].path, ' ');
    assert.equal(find('SetArguments')[0].arguments, '  a  ');
    assert.equal(find('Save')[0].path, ' ');
  });

  test('positive results are successes', async () => {
    const options = fullOptions();
    const scenario = {
      CreateInstance: 1,
      SetPath: 1,
      SetDescription: 2,
      'QueryInterface.IPropertyStore': 1,
      'SetValue.System.AppUserModel.ID': 1,
      Commit: 0x7fffffff,
      'QueryInterface.IPersistFile': 1,
      Save: 1,
    };
    const { error, trace: calls } = await run(options, scenario);
    assert.equal(error, undefined);
    assert.deepEqual(calls, FULL_STEPS);
    assert.ok(fs.existsSync(options.lnkPath));
  });
});

test.describe('a failing step', () => {
  // Step, HRESULT, context, and the interfaces released after it, in order.
  const failures = [
    ['CreateInstance', 0x80040154, 'CoCreateInstance(CLSID_ShellLink) failed', []],
    ['SetPath', 0x80070005, 'IShellLinkW::SetPath failed', ['IShellLinkW']],
    ['SetArguments', 0x8000ffff, 'IShellLinkW::SetArguments failed', ['IShellLinkW']],
    ['SetIconLocation', 0x80070057, 'IShellLinkW::SetIconLocation failed', ['IShellLinkW']],
    ['SetWorkingDirectory', 0x80004005, 'IShellLinkW::SetWorkingDirectory failed', ['IShellLinkW']],
    ['SetDescription', 0x8007000e, 'IShellLinkW::SetDescription failed', ['IShellLinkW']],
    ['QueryInterface.IPropertyStore', 0x80004002, 'QueryInterface(IPropertyStore) failed', ['IShellLinkW']],
    ['SetValue.System.AppUserModel.ID', 0x80030005, 'IPropertyStore::SetValue(PKEY_AppUserModel_ID) failed',
      ['IPropertyStore', 'IShellLinkW']],
    ['SetValue.System.AppUserModel.ToastActivatorCLSID', 0x800300fa,
      'IPropertyStore::SetValue(PKEY_AppUserModel_ToastActivatorCLSID) failed', ['IPropertyStore', 'IShellLinkW']],
    ['Commit', 0x8003001d, 'IPropertyStore::Commit failed', ['IPropertyStore', 'IShellLinkW']],
    ['QueryInterface.IPersistFile', 0x80004002, 'QueryInterface(IPersistFile) failed', ['IShellLinkW']],
    ['Save', 0x80070020, 'IPersistFile::Save failed', ['IPersistFile', 'IShellLinkW']],
  ];
  const hrText = (hr) => `(hr 0x${(hr >>> 0).toString(16)})`;

  for (const [step, hr, context, released] of failures) {
    test(`${step}: rejected with its context and code, the rest undone in order`, async () => {
      const options = fullOptions();
      const { error, trace: calls, find } = await run(options, { [step]: hr });
      assert.ok(error instanceof Error, 'rejected');
      assert.equal(error.code, 'GenericFailure');
      assert.equal(error.message, `${context} ${hrText(hr)}`);

      const failedAt = FULL_STEPS.indexOf(traceName(step));
      // The steps before it ran (a property store that was done with is
      // released on the way, as on success), nothing after it; then the
      // error object is let go, then what is still held, then the apartment.
      const expected = [
        ...FULL_STEPS.slice(0, failedAt + 1),
        'ErrorInfo.Release',
        'ErrorInfo.destroyed',
        ...released.map((face) => `Release(${face})`),
        ...(step === 'CreateInstance' ? [] : ['destroyed']),
        'DllCanUnloadNow',
      ];
      assert.deepEqual(calls, expected);
      // The error object's text is never read.
      assert.deepEqual(find('ErrorInfo.GetDescription'), []);
      assert.equal(fs.existsSync(options.lnkPath), false, 'nothing saved');
    });
  }

  test('without an error object on the thread the message is the same', async () => {
    const { error, trace: calls } = await run(fullOptions(), { Commit: 0x80004005, errorInfo: false });
    assert.equal(error.message, 'IPropertyStore::Commit failed (hr 0x80004005)');
    assert.ok(!calls.some((c) => c.startsWith('ErrorInfo.')));
  });

  test('the error object\'s description never reaches the message, and the object is released once', async () => {
    const { error, calls } = await run({ lnkPath: freshLnk(), target: 'C:\\a.exe' }, {
      Save: 0x80070005,
      errorDescription: 'a description that must not reach the message',
    });
    assert.equal(error.message, 'IPersistFile::Save failed (hr 0x80070005)');
    const released = calls.filter((c) => c.method === 'ErrorInfo.Release');
    assert.deepEqual(released.map((c) => c.refs), [0]);
  });

  test('a toast activator CLSIDFromString refuses: the identifier set before is never committed', async () => {
    const options = { ...fullOptions(), toastActivatorClsid: 'Zanwel.NotAClsid' };
    const { error, trace: calls } = await run(options);
    assert.equal(error.message, 'CLSIDFromString failed (hr 0x800401f3)');
    assert.deepEqual(calls, [
      ...FULL_STEPS.slice(0, FULL_STEPS.indexOf('SetValue(System.AppUserModel.ID)') + 1),
      'Release(IPropertyStore)',
      'Release(IShellLinkW)',
      'destroyed',
      'DllCanUnloadNow',
    ]);
    assert.equal(fs.existsSync(options.lnkPath), false);
  });
});

test.describe('an interface answered as NULL with success', () => {
  const cases = [
    ['CreateInstance', 'CoCreateInstance(CLSID_ShellLink) failed (hr 0x0)', ['CreateInstance', 'DllCanUnloadNow']],
    ['QueryInterface.IPropertyStore', 'QueryInterface(IPropertyStore) failed (hr 0x80004003)', [
      ...FULL_STEPS.slice(0, FULL_STEPS.indexOf('QueryInterface(IPropertyStore)') + 1),
      'Release(IShellLinkW)', 'destroyed', 'DllCanUnloadNow',
    ]],
    ['QueryInterface.IPersistFile', 'QueryInterface(IPersistFile) failed (hr 0x80004003)', [
      ...FULL_STEPS.slice(0, FULL_STEPS.indexOf('QueryInterface(IPersistFile)') + 1),
      'Release(IShellLinkW)', 'destroyed', 'DllCanUnloadNow',
    ]],
  ];
  for (const [step, message, expected] of cases) {
    test(step, async () => {
      const options = fullOptions();
      const { error, trace: calls } = await run(options, { [step]: null });
      assert.equal(error.code, 'GenericFailure');
      assert.equal(error.message, message);
      assert.deepEqual(calls, expected);
      assert.equal(fs.existsSync(options.lnkPath), false);
    });
  }
});

test('calls in a row each enter and leave their own apartment', async () => {
  spy.useSpyScenario(null);
  const log = spy.startSpyLog();
  const m = ws.winShell();
  for (let i = 0; i < 3; i += 1) await m.createShortcut({ lnkPath: freshLnk(), target: 'C:\\a.exe' });
  const calls = spy.readSpyCalls(log);
  assert.equal(calls.filter((c) => c.method === 'CreateInstance').length, 3);
  assert.equal(calls.filter((c) => c.method === 'DllCanUnloadNow').length, 3);
  assert.deepEqual(calls.filter((c) => c.method === 'CreateInstance').map((c) => ['STA', 'MAINSTA'].includes(c.apartment)),
    [true, true, true]);
});

test('a pool thread already in an apartment: a multithreaded one fails at once, a single-threaded one is left once',
  async () => {
    // Answered through the test-only variant: a pool thread here always
    // enters a fresh apartment.
    const SCRIPT = 'ZANWEL_SCRIPT_CoInitializeEx';
    const m = require(variant.winShell);
    const t = testingOf(m);
    try {
      process.env[SCRIPT] = '0x80010106';  // RPC_E_CHANGED_MODE
      t.clear();
      const refused = await run({ lnkPath: freshLnk(), target: 'C:\\a.exe' }, null, m);
      assert.deepEqual({ code: refused.error.code, message: refused.error.message },
        { code: 'GenericFailure', message: 'CoInitializeEx failed (hr 0x80010106)' });
      assert.deepEqual(refused.trace, []);
      assert.deepEqual(t.platformCalls(), [], 'not left: never entered');

      process.env[SCRIPT] = '1';  // S_FALSE
      t.clear();
      const lnkPath = freshLnk();
      const entered = await run({ lnkPath, target: 'C:\\a.exe' }, null, m);
      assert.equal(entered.error, undefined);
      assert.deepEqual(entered.trace.slice(0, 4), ['CreateInstance', 'SetPath', 'QueryInterface(IPersistFile)', 'Save']);
      assert.ok(fs.existsSync(lnkPath));
      assert.deepEqual(t.platformCalls(), ['CoUninitialize']);
    } finally {
      delete process.env[SCRIPT];
    }
  });
