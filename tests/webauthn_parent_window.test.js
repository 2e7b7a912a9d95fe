'use strict';
// The window that parents the broker's dialog, as the broker double sees
// it, with windows made by this test: in this process (test_windows.node)
// and in another one (window_host.exe). Needs the display that
// scripts/test provides.
const test = require('node:test');
const assert = require('node:assert/strict');
const broker = require('./support/broker_double');
const paths = require('./support/paths');
const windows = require('./support/windows');
const fixtures = require('./support/ceremony_options');

const webauthn = () => require(paths.webauthnModule);

let host;
const ownWindows = new Set();

test.before(() => {
  broker.installBroker('broker');
  broker.useScenario({});
  host = windows.startWindowHost();
});
test.after(async () => {
  for (const hwnd of ownWindows) if (windows.isWindow(hwnd)) windows.destroyWindow(hwnd);
  await host.quit();
  broker.removeBroker();
});

function ownWindow(visible) {
  const hwnd = windows.createWindow({ visible });
  ownWindows.add(hwnd);
  return hwnd;
}

const createOptions = (windowHandle) => fixtures.createOptions({ windowHandle });
const getOptions = (windowHandle) => fixtures.getOptions({ windowHandle });

// The window that both ceremonies hand to the broker for this option.
async function parentFor(windowHandle) {
  broker.startLog();
  const m = webauthn();
  await m.create(createOptions(windowHandle));
  await m.get(getOptions(windowHandle));
  const handles = broker.readCalls().filter((c) => c.hWnd !== undefined).map((c) => c.hWnd);
  assert.equal(handles.length, 2);
  assert.equal(handles[0], handles[1], 'both ceremonies choose alike');
  return handles[0];
}

const visibleOwnWindows = () => windows.currentProcessWindows().filter((w) => w.visible).map((w) => w.hwnd);

// The windows live across the tests below, which run in order: under Xvfb
// without a window manager, Wine spends two seconds taking down each
// visible window, so they are made once and destroyed only when a
// situation needs them gone.
const state = {};

test('a valid window that the caller names is used, whoever owns it and visible or not', async () => {
  const foreignHidden = await host.create(false);
  state.foreignVisible = await host.create(true);
  const ownHidden = ownWindow(false);
  for (const hwnd of [foreignHidden, state.foreignVisible, ownHidden]) {
    assert.equal(await parentFor(windows.handleBuffer(hwnd)), hwnd);
  }
  await host.destroy(foreignHidden);
});

test('our foreground window comes first when the caller names none', async () => {
  state.ownA = ownWindow(true);
  state.ownB = ownWindow(true);
  assert.equal(windows.setForeground(state.ownA), state.ownA, 'Wine put our window in the foreground');
  for (const option of [undefined, null, Buffer.alloc(8), Buffer.alloc(0)]) {
    assert.equal(await parentFor(option), state.ownA, `windowHandle ${String(option && option.toString('hex'))}`);
  }
  assert.equal(windows.setForeground(state.ownB), state.ownB);
  assert.equal(await parentFor(undefined), state.ownB);
});

test('a named window that is gone is dropped silently, and the choice goes on', async () => {
  const foreignGone = await host.create(false);
  await host.destroy(foreignGone);
  const ownGone = ownWindow(false);
  windows.destroyWindow(ownGone);
  assert.equal(windows.isWindow(foreignGone), false);
  assert.equal(windows.isWindow(ownGone), false);
  assert.equal(windows.setForeground(state.ownA), state.ownA);
  for (const gone of [foreignGone, ownGone]) assert.equal(await parentFor(windows.handleBuffer(gone)), state.ownA);
  // A value that never was a window.
  assert.equal(await parentFor(Buffer.from([0x01])), state.ownA);
});

test('with a foreign foreground window, our first visible top-level window wins', async () => {
  assert.equal(await host.foreground(state.foreignVisible), state.foreignVisible,
    'Wine put the other process\'s window in the foreground');
  assert.equal(windows.getForegroundWindow(), state.foreignVisible);
  const [first, ...rest] = visibleOwnWindows();
  assert.equal(rest.length, 1);
  assert.equal(await parentFor(undefined), first, 'the first in enumeration order, not a later one');
});

test('with only hidden windows of ours, the foreign foreground window is used', async () => {
  windows.destroyWindow(state.ownA);
  windows.destroyWindow(state.ownB);
  ownWindow(false);
  assert.deepEqual(visibleOwnWindows(), []);
  assert.ok(windows.currentProcessWindows().length > 0, 'hidden windows of ours exist');
  assert.equal(await host.foreground(state.foreignVisible), state.foreignVisible);
  assert.equal(await parentFor(undefined), state.foreignVisible);
});

test('with no foreground window and no visible window of ours, the desktop', async (t) => {
  await host.destroy(state.foreignVisible);
  if (windows.getForegroundWindow() !== '0') {
    return t.skip(`Wine keeps a foreground window (${windows.getForegroundWindow()}) once the last one is gone`);
  }
  assert.deepEqual(visibleOwnWindows(), []);
  const desktop = windows.getDesktopWindow();
  assert.equal(await parentFor(undefined), desktop);
  // A stale handle of the caller changes nothing.
  assert.equal(await parentFor(windows.handleBuffer(state.foreignVisible)), desktop);
});
