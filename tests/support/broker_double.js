'use strict';
// Drives the scripted webauthn.dll double (tests/doubles/broker) from a test
// running in the Windows node.exe.
//
// A process keeps the first webauthn.dll it loads, so one test process sees
// one broker variant. System32 belongs to the whole Wine prefix: a test file
// that needs the real "no broker" system must call removeBroker() before the
// module first touches the broker, and test files that install different
// variants must not run at the same time in the same prefix.

const fs = require('fs');
const path = require('path');
const { readJsonLines } = require('./json_lines');
const { freshFile } = require('./scratch_files');
const paths = require('./paths');

const VARIANTS = ['broker', 'broker-versionless', 'broker-ceremonyless'];

// Keys whose absence means a null BSTR; a null value leaves them out.
const TEXT_KEYS = /(^|\.)error\.(description|restrictedDescription|capabilitySid)$/;

function systemBrokerPath() {
  return path.join(process.env.SystemRoot, 'System32', 'webauthn.dll');
}

function installBroker(variant = 'broker') {
  if (!VARIANTS.includes(variant)) throw new Error(`unknown broker variant: ${variant}`);
  fs.copyFileSync(path.join(paths.doublesDir, variant, 'webauthn.dll'), systemBrokerPath());
}

// A loaded DLL cannot be deleted, but it can be renamed: the name is free at
// once, and the old file goes when no process holds it any more.
function removeBroker() {
  const installed = systemBrokerPath();
  if (!fs.existsSync(installed)) return;
  const retired = `${installed}.${process.pid}.${Date.now()}.retired`;
  fs.renameSync(installed, retired);
  try {
    fs.rmSync(retired, { force: true });
  } catch {
    // still loaded by this process
  }
}

// Keeps the file ASCII: the backslash and everything outside printable ASCII
// become escapes, each UTF-16 unit on its own, so lone surrogates survive.
function escapeText(text) {
  let out = '';
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    if (unit === 0x5c) out += '\\\\';
    else if (unit >= 0x20 && unit < 0x7f) out += text[i];
    else out += `\\u${unit.toString(16).padStart(4, '0')}`;
  }
  return out;
}

function formatValue(key, value) {
  if (value instanceof Uint8Array) return Buffer.from(value).toString('hex');
  if (Array.isArray(value)) return value.map((item) => formatValue(key, item)).join(',');
  if (typeof value === 'boolean') return value ? '1' : '0';
  if (typeof value === 'number') {
    if (!Number.isInteger(value)) throw new Error(`scenario key ${key}: ${value} is not an integer`);
    return String(value);
  }
  if (value === null) return 'null';
  return escapeText(String(value));
}

// { make: { hr: 0x80004005 }, 'get.userId': null } -> "make.hr=...\nget.userId=null\n"
function scenarioText(object, prefix = '') {
  let text = '';
  for (const [name, value] of Object.entries(object)) {
    const key = prefix + name;
    if (value === undefined || (value === null && TEXT_KEYS.test(key))) continue;
    if (value !== null && typeof value === 'object' && !Array.isArray(value) && !(value instanceof Uint8Array)) {
      text += scenarioText(value, `${key}.`);
    } else {
      text += `${key}=${formatValue(key, value)}\n`;
    }
  }
  return text;
}

// A new file every time: the double restarts a version sequence when the
// scenario file changes.
function useScenario(objectOrText = '') {
  const file = freshFile('broker-scenario');
  fs.writeFileSync(file, typeof objectOrText === 'string' ? objectOrText : scenarioText(objectOrText));
  process.env.ZANWEL_BROKER_SCENARIO = file;
  return file;
}

function startLog() {
  const file = freshFile('broker-calls');
  process.env.ZANWEL_BROKER_LOG = file;
  return file;
}

// The records of every call since startLog(). A scenario the double could
// not read fully is a fault of the test, so it fails here, loudly.
function readCalls() {
  const calls = readJsonLines(process.env.ZANWEL_BROKER_LOG);
  const broken = calls.find((call) => call.scenarioErrors);
  if (broken) throw new Error(`broker scenario ${broken.scenario}: ${broken.scenarioErrors.join('; ')}`);
  return calls;
}

module.exports = {
  VARIANTS,
  systemBrokerPath,
  installBroker,
  removeBroker,
  useScenario,
  scenarioText,
  startLog,
  readCalls,
};
