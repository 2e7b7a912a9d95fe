'use strict';
// Helpers of the zanwel_win_shell tests: the current user's Run key (through
// reg.exe and the registry_tool double) and shortcut files read back with
// lnkinfo, a Linux program that knows nothing of Wine or of us.

const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const paths = require('./paths');

const RUN_SUBKEY = 'Software\\Microsoft\\Windows\\CurrentVersion\\Run';
const RUN_KEY = `HKCU\\${RUN_SUBKEY}`;
const REGISTRY_TOOL = path.join(paths.doublesDir, 'registry_tool.exe');

const winShell = () => require(paths.winShellModule);

// Child processes answer through a pipe; only node.exe's own stdout must not
// be one under Wine.
function run(file, args) {
  return execFileSync(file, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], windowsHide: true });
}

function registryTool(...args) {
  if (!fs.existsSync(REGISTRY_TOOL)) throw new Error(`registry tool not built: ${REGISTRY_TOOL} (run scripts/build)`);
  return run(REGISTRY_TOOL, args).trim();
}

// Stores exactly these bytes as the value's data, with a type number (1 is
// REG_SZ): what reg.exe cannot write (odd sizes, NULs, lone surrogates).
function setRawRunValue(name, type, bytes) {
  registryTool('set', RUN_SUBKEY, name, String(type), Buffer.from(bytes).toString('hex'));
}

// { type, bytes } as stored, or null when the value or the key is missing.
function rawRunValue(name) {
  const out = registryTool('get', RUN_SUBKEY, name);
  if (out === 'missing') return null;
  const match = /^type=(\d+) size=(\d+) data=([0-9a-f]*)$/.exec(out);
  if (!match) throw new Error(`registry_tool get: unexpected output ${JSON.stringify(out)}`);
  const bytes = Buffer.from(match[3], 'hex');
  if (bytes.length !== Number(match[2])) throw new Error(`registry_tool get: size ${match[2]} but ${bytes.length} bytes`);
  return { type: Number(match[1]), bytes };
}

function runKeyExists() {
  return registryTool('key', RUN_SUBKEY) === 'present';
}

function deleteRunKey() {
  if (runKeyExists()) run('reg', ['delete', RUN_KEY, '/f']);
}

function regAdd(name, type, data) {
  run('reg', ['add', RUN_KEY, '/v', name, '/t', type, '/d', data, '/f']);
}

// UTF-16LE bytes of a JavaScript string, unpaired surrogates included.
function utf16(text) {
  const bytes = Buffer.alloc(text.length * 2);
  for (let i = 0; i < text.length; i += 1) bytes.writeUInt16LE(text.charCodeAt(i), i * 2);
  return bytes;
}

// A directory on Wine's Z: drive, which is the Linux root, so that lnkinfo
// can be handed the same file under its Linux name.
function makeUnixVisibleDir(prefix) {
  return fs.mkdtempSync(`Z:\\tmp\\${prefix}`);
}

function unixPath(windowsPath) {
  const match = /^[zZ]:(\\.*)$/.exec(windowsPath);
  if (!match) throw new Error(`not on the Z: drive: ${windowsPath}`);
  return match[1].replace(/\\/g, '/');
}

let lnkinfoRuns = 0;

// lnkinfo's report of a shortcut: { contains: [...flags], info: { key: value } }.
// "start /unix" runs a Linux program but neither waits for it nor hands back
// its output, so its shell writes the report under a temporary name and
// renames it when done; the rename is what we wait for.
function lnkinfo(windowsPath) {
  lnkinfoRuns += 1;
  const report = `${windowsPath}.lnkinfo-${process.pid}-${lnkinfoRuns}.txt`;
  const script = 'lnkinfo "$1" > "$2.part" 2>&1; echo "exit=$?" >> "$2.part"; mv "$2.part" "$2"';
  run('cmd', ['/c', 'start', '/unix', '/bin/sh', '-c', script, 'sh', unixPath(windowsPath), unixPath(report)]);
  const deadline = Date.now() + 15000;
  while (!fs.existsSync(report)) {
    if (Date.now() > deadline) throw new Error(`lnkinfo gave no report for ${windowsPath}`);
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 20);
  }
  const text = fs.readFileSync(report, 'utf8');
  fs.rmSync(report, { force: true });
  return parseLnkinfo(text);
}

function parseLnkinfo(text) {
  const exit = /^exit=(\d+)$/m.exec(text);
  if (!exit || exit[1] !== '0') throw new Error(`lnkinfo failed:\n${text}`);
  const contains = [];
  const info = {};
  let section = '';
  for (const line of text.split('\n')) {
    if (/^\S.*:$/.test(line)) {
      section = line.slice(0, -1);
      continue;
    }
    if (section === 'Windows Shortcut information') {
      const flag = /^\tContains an? (.+)$/.exec(line);
      if (flag) contains.push(flag[1]);
    } else if (section === 'Link information') {
      const field = /^\t([^\t]+?)\t+: ?(.*)$/.exec(line);
      if (field) info[field[1]] = field[2];
    }
  }
  return { contains, info };
}

module.exports = {
  RUN_SUBKEY,
  RUN_KEY,
  winShell,
  setRawRunValue,
  rawRunValue,
  runKeyExists,
  deleteRunKey,
  regAdd,
  utf16,
  makeUnixVisibleDir,
  unixPath,
  lnkinfo,
};
