'use strict';
// Puts the shell link spy (tests/doubles/shell_link_spy) in place of the
// prefix's shell link, scripts it and reads its call log, from a test running
// in the Windows node.exe.
//
// Wine's COM looks classes up in HKLM\Software\Classes only: an entry under
// HKCU\Software\Classes, which wins on Windows, is ignored. So registerSpy()
// rewrites the machine-wide entry of CLSID_ShellLink, keeping the original
// under BACKUP_KEY so that unregisterSpy() can put it back even from another
// process. The registration belongs to the whole prefix: test files that need
// Wine's real shell link must not run at the same time as spy tests in one
// prefix. COM reads the entry at every CoCreateInstance, so a change applies
// to the next object created, in this process too.

const fs = require('fs');
const path = require('path');
const { readJsonLines } = require('./json_lines');
const { freshFile } = require('./scratch_files');
const { execFileSync } = require('child_process');
const paths = require('./paths');

const CLSID_SHELL_LINK = '{00021401-0000-0000-C000-000000000046}';
const SERVER_KEY = `HKLM\\Software\\Classes\\CLSID\\${CLSID_SHELL_LINK}\\InprocServer32`;
const BACKUP_KEY = 'HKCU\\Software\\Zanwel\\Tests\\ShellLinkSpy';
// What wineboot registers, for a prefix whose backup got lost.
const WINE_SHELL_LINK = { server: 'C:\\windows\\system32\\shell32.dll', threadingModel: 'Both' };

const SPY_DLL = path.join(paths.doublesDir, 'shell_link_spy.dll');

// Steps whose HRESULT a scenario sets, in the order a shortcut with every
// field takes them. "null" (S_OK with a NULL pointer) is allowed for the
// three that hand out an interface.
const STEP_KEYS = [
  'CreateInstance',
  'SetPath',
  'SetArguments',
  'SetIconLocation',
  'SetWorkingDirectory',
  'SetDescription',
  'QueryInterface.IPropertyStore',
  'SetValue.System.AppUserModel.ID',
  'SetValue.System.AppUserModel.ToastActivatorCLSID',
  'Commit',
  'QueryInterface.IPersistFile',
  'Save',
];
const POINTER_STEPS = ['CreateInstance', 'QueryInterface.IPropertyStore', 'QueryInterface.IPersistFile'];
// errorInfo: false leaves no error object on the thread; errorDescription
// replaces the generated text ("shell link spy: Save failed with 0x80070005").
const OPTION_KEYS = ['errorInfo', 'errorDescription'];

function reg(args) {
  // reg.exe's output comes back through a pipe; only node's own stdout must
  // not be one under Wine.
  return execFileSync('reg', args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], windowsHide: true });
}

// A REG_SZ value's data, or undefined when the key or value is missing.
// `name` null means the key's default value.
function readValue(key, name) {
  let out;
  try {
    out = reg(['query', key, ...(name === null ? ['/ve'] : ['/v', name])]);
  } catch {
    return undefined;
  }
  for (const line of out.split(/\r?\n/)) {
    const match = /^ {4}(.+?) {4}(REG_[A-Z_]+)(?: {4}(.*))?$/.exec(line);
    if (match && (name === null || match[1].toLowerCase() === name.toLowerCase())) return match[3] ?? '';
  }
  return undefined;
}

function writeValue(key, name, data) {
  reg(['add', key, ...(name === null ? ['/ve'] : ['/v', name]), '/t', 'REG_SZ', '/d', data, '/f']);
}

function isSpy(server) {
  return typeof server === 'string' && server.toLowerCase() === SPY_DLL.toLowerCase();
}

// "Both", as the real shell link is registered: the spy then lives in the
// caller's own apartment, so the apartment and thread it logs are the
// caller's. With "Apartment" an MTA caller gets a proxy to a host STA thread
// that COM starts, and the log shows that thread's apartment (MAINSTA/STA)
// and marshalling queries (IMarshal) instead.
function registerSpy({ threadingModel = 'Both' } = {}) {
  if (!fs.existsSync(SPY_DLL)) throw new Error(`shell link spy not built: ${SPY_DLL} (run scripts/build)`);
  const server = readValue(SERVER_KEY, null);
  // A backup already there is the original from a run that did not clean up:
  // it must not be replaced by the spy's own entry.
  if (!isSpy(server) && readValue(BACKUP_KEY, 'Server') === undefined && server !== undefined) {
    writeValue(BACKUP_KEY, 'Server', server);
    writeValue(BACKUP_KEY, 'ThreadingModel', readValue(SERVER_KEY, 'ThreadingModel') ?? '');
  }
  writeValue(SERVER_KEY, null, SPY_DLL);
  writeValue(SERVER_KEY, 'ThreadingModel', threadingModel);
  return SPY_DLL;
}

function unregisterSpy() {
  const server = readValue(BACKUP_KEY, 'Server');
  const original =
    server === undefined
      ? WINE_SHELL_LINK
      : { server, threadingModel: readValue(BACKUP_KEY, 'ThreadingModel') ?? WINE_SHELL_LINK.threadingModel };
  if (server !== undefined || isSpy(readValue(SERVER_KEY, null))) {
    writeValue(SERVER_KEY, null, original.server);
    writeValue(SERVER_KEY, 'ThreadingModel', original.threadingModel);
  }
  try {
    reg(['delete', BACKUP_KEY, '/f']);
  } catch {
    // No backup: nothing was registered.
  }
}

function hresultText(key, value) {
  if (!Number.isInteger(value) || value < -0x80000000 || value > 0xffffffff) {
    throw new Error(`shell link spy scenario ${key}: ${value} is not an HRESULT`);
  }
  return `0x${(value >>> 0).toString(16).toUpperCase().padStart(8, '0')}`;
}

function formatValue(key, value) {
  if (key === 'errorInfo') return value ? 'on' : 'off';
  if (key === 'errorDescription') {
    if (/[\r\n]/.test(String(value))) throw new Error('shell link spy scenario errorDescription: one line only');
    return String(value);
  }
  if (value === null || value === 'null') {
    if (!POINTER_STEPS.includes(key)) throw new Error(`shell link spy scenario ${key}: hands out no pointer`);
    return 'null';
  }
  return hresultText(key, value);
}

// { Save: 0x80070005, QueryInterface: { IPersistFile: null } } or the flat
// { 'QueryInterface.IPersistFile': null }: both give key=value lines.
function scenarioText(object, prefix = '') {
  let text = '';
  for (const [name, value] of Object.entries(object)) {
    const key = prefix + name;
    if (value === undefined) continue;
    if (value !== null && typeof value === 'object') {
      text += scenarioText(value, `${key}.`);
      continue;
    }
    if (!STEP_KEYS.includes(key) && !OPTION_KEYS.includes(key)) {
      throw new Error(`shell link spy scenario: unknown key ${key}`);
    }
    text += `${key}=${formatValue(key, value)}\n`;
  }
  return text;
}

// null or undefined: no scenario, every step succeeds.
function useSpyScenario(objectOrText) {
  if (objectOrText === null || objectOrText === undefined) {
    delete process.env.ZANWEL_SHELL_SPY_SCENARIO;
    return null;
  }
  const file = freshFile('spy-scenario');
  fs.writeFileSync(file, typeof objectOrText === 'string' ? objectOrText : scenarioText(objectOrText));
  process.env.ZANWEL_SHELL_SPY_SCENARIO = file;
  return file;
}

function startSpyLog() {
  const file = freshFile('spy-calls', 'jsonl');
  fs.writeFileSync(file, '');
  process.env.ZANWEL_SHELL_SPY_LOG = file;
  return file;
}

// The records of every call since startSpyLog(). A scenario the spy could not
// read fully is a fault of the test, so it fails here, loudly.
function readSpyCalls(file = process.env.ZANWEL_SHELL_SPY_LOG) {
  const calls = readJsonLines(file);
  const broken = calls.find((call) => call.scenarioProblems);
  if (broken) throw new Error(`shell link spy scenario ${broken.scenario}: ${broken.scenarioProblems.join('; ')}`);
  return calls;
}

module.exports = {
  CLSID_SHELL_LINK,
  SERVER_KEY,
  SPY_DLL,
  STEP_KEYS,
  registerSpy,
  unregisterSpy,
  useSpyScenario,
  scenarioText,
  startSpyLog,
  readSpyCalls,
};
