'use strict';
// Windows for the parent-window tests, run inside node.exe under Wine.
// startWindowHost() drives window_host.exe, whose windows belong to another
// process; the addon's functions create and inspect windows of this one.
// Handles travel as decimal strings.

const path = require('node:path');
const { spawn } = require('node:child_process');
const paths = require('./paths');

const HOST_EXE = path.join(paths.doublesDir, 'window_host.exe');
const addon = require(path.join(paths.doublesDir, 'test_windows.node'));

// A wedged host must fail the test, not hold the run until CI's limit.
const ANSWER_TIMEOUT_MS = 10000;

function startWindowHost() {
  const child = spawn(HOST_EXE, [], { stdio: ['pipe', 'pipe', 'pipe'] });
  const waiting = []; // one { resolve, reject, timer, command } per line sent, in order
  let buffered = '';
  let stderr = '';
  let ended = null; // Error once the host is gone

  const settle = (entry, error, value) => {
    clearTimeout(entry.timer);
    if (error) entry.reject(error);
    else entry.resolve(value);
  };

  const endAll = (error) => {
    if (!ended) ended = error;
    while (waiting.length) settle(waiting.shift(), ended);
  };

  child.stdout.setEncoding('utf8');
  child.stdout.on('data', (chunk) => {
    buffered += chunk;
    let end;
    while ((end = buffered.indexOf('\n')) !== -1) {
      const line = buffered.slice(0, end).replace(/\r$/, '');
      buffered = buffered.slice(end + 1);
      const entry = waiting.shift();
      if (!entry) continue;
      if (line.startsWith('error')) settle(entry, new Error(`window_host ${entry.command}: ${line}`));
      else settle(entry, null, line);
    }
  });
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  child.on('error', (error) => endAll(error));
  child.stdin.on('error', () => {}); // a dead host is reported by 'exit'
  // A test that forgets quit() must still end: the host alone keeps no one
  // waiting (a pending answer's timer does), and node.exe exiting closes the
  // host's stdin, which ends it.
  child.unref();
  for (const stream of [child.stdin, child.stdout, child.stderr]) stream.unref();
  const exited = new Promise((resolve) => {
    child.on('exit', (code, signal) => {
      endAll(new Error(`window_host exited (code ${code}, signal ${signal})${stderr ? `: ${stderr}` : ''}`));
      resolve(code);
    });
  });

  const send = (command) => new Promise((resolve, reject) => {
    if (ended) return reject(ended);
    const entry = { resolve, reject, command, timer: null };
    // A late answer would be taken for the next command's, so a host that
    // missed one is of no further use.
    entry.timer = setTimeout(() => {
      endAll(new Error(`window_host ${command}: no answer in ${ANSWER_TIMEOUT_MS} ms`));
      child.kill();
    }, ANSWER_TIMEOUT_MS);
    waiting.push(entry);
    child.stdin.write(`${command}\n`);
  });

  return {
    get pid() { return child.pid; },
    create: (visible) => send(`create ${visible ? 'visible' : 'hidden'}`),
    foreground: (hwnd) => send(`foreground ${checkHandle(hwnd)}`),
    destroy: async (hwnd) => { await send(`destroy ${checkHandle(hwnd)}`); },
    async quit() {
      if (child.exitCode === null && child.signalCode === null) {
        child.stdin.end('quit\n');
        const timer = setTimeout(() => child.kill(), ANSWER_TIMEOUT_MS);
        await exited;
        clearTimeout(timer);
      }
    },
  };
}

function checkHandle(hwnd) {
  if (typeof hwnd !== 'string' || !/^\d+$/.test(hwnd)) {
    throw new TypeError(`expected a decimal window handle string, got ${String(hwnd)}`);
  }
  return hwnd;
}

// The module takes a window handle as the 8 little-endian bytes of an HWND,
// the way Electron's getNativeWindowHandle() gives it.
function handleBuffer(hwndString) {
  const buffer = Buffer.alloc(8);
  buffer.writeBigUInt64LE(BigInt(checkHandle(hwndString)));
  return buffer;
}

module.exports = {
  startWindowHost,
  handleBuffer,
  createWindow: addon.createWindow,
  destroyWindow: addon.destroyWindow,
  getForegroundWindow: addon.getForegroundWindow,
  getDesktopWindow: addon.getDesktopWindow,
  setForeground: addon.setForeground,
  isWindow: addon.isWindow,
  windowProcessId: addon.windowProcessId,
  currentProcessWindows: addon.currentProcessWindows,
};
