'use strict';
// createShortcut with Wine's own shell link object, each file read back with
// lnkinfo, a reader of the .lnk format that is independent of Wine and of us.
// (lnkinfo 20181227 garbles characters beyond the BMP, so none are used here.)
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const ws = require('./support/win_shell');
const spy = require('./support/shell_link_spy');

const NOTEPAD = 'C:\\windows\\notepad.exe';
const FLAGS = {
  description: 'description string',
  workingDir: 'working directory string',
  args: 'command line arguments string',
  iconPath: 'icon location string',
};

let dir;
let count = 0;
const freshLnk = () => path.join(dir, `shortcut-${++count}.lnk`);

test.before(() => {
  // Wine's shell link, not the spy of another file that did not clean up.
  spy.unregisterSpy();
  dir = ws.makeUnixVisibleDir('zanwel-win-shell-lnk-');
});
test.after(() => fs.rmSync(dir, { recursive: true, force: true }));

const shell = () => ws.winShell();

async function writeAndRead(options) {
  const lnkPath = freshLnk();
  const promise = shell().createShortcut({ lnkPath, ...options });
  assert.ok(promise instanceof Promise);
  assert.equal(await promise, undefined);
  return ws.lnkinfo(lnkPath);
}

test('every field reaches the file', async () => {
  const { contains, info } = await writeAndRead({
    target: NOTEPAD,
    args: '--open "C:\\Users\\Zänwel\\notes.txt" ✓',
    iconPath: 'C:\\windows\\system32\\shell32.dll',
    iconIndex: 12,
    workingDir: 'C:\\Program Files\\Zänwel',
    description: 'Zänwel notes ✓ 日本',
    appUserModelId: 'Zanwel.Notes',
    toastActivatorClsid: '{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}',
  });
  assert.deepEqual(contains, ['link target identifier', ...Object.values(FLAGS)]);
  assert.equal(info['Local path'], NOTEPAD);
  assert.equal(info['Command line arguments'], '--open "C:\\Users\\Zänwel\\notes.txt" ✓');
  assert.equal(info['Icon location'], 'C:\\windows\\system32\\shell32.dll');
  assert.equal(info['Icon index'], '12');
  assert.equal(info['Working directory'], 'C:\\Program Files\\Zänwel');
  assert.equal(info.Description, 'Zänwel notes ✓ 日本');
});

test('only the given optional fields are set', async () => {
  for (const field of Object.keys(FLAGS)) {
    const value = field === 'iconPath' ? 'C:\\icons\\app.ico' : `only ${field}`;
    const { contains } = await writeAndRead({ target: NOTEPAD, [field]: value });
    assert.deepEqual(contains, ['link target identifier', FLAGS[field]], field);
  }
  const { contains, info } = await writeAndRead({ target: NOTEPAD });
  assert.deepEqual(contains, ['link target identifier']);
  assert.equal(info['Local path'], NOTEPAD);
});

test('an empty argument string is written, unlike absent arguments', async () => {
  const empty = await writeAndRead({ target: NOTEPAD, args: '' });
  assert.ok(empty.contains.includes(FLAGS.args));
  assert.equal(empty.info['Command line arguments'], '');
  const absent = await writeAndRead({ target: NOTEPAD, args: undefined });
  assert.ok(!absent.contains.includes(FLAGS.args));
  assert.equal(absent.info['Command line arguments'], undefined);
});

test('the icon index goes with the icon path only', async () => {
  const cases = [
    [{ iconPath: 'C:\\a.ico', iconIndex: -1 }, 'C:\\a.ico', '-1'],
    [{ iconPath: 'C:\\a.ico' }, 'C:\\a.ico', '0'],
    [{ iconIndex: 7 }, undefined, '0'],
  ];
  for (const [options, location, index] of cases) {
    const { info } = await writeAndRead({ target: NOTEPAD, ...options });
    assert.equal(info['Icon location'], location, JSON.stringify(options));
    assert.equal(info['Icon index'], index, JSON.stringify(options));
  }
});

test('a second shortcut at the same path replaces the first', async () => {
  const lnkPath = freshLnk();
  await shell().createShortcut({ lnkPath, target: NOTEPAD, description: 'first' });
  await shell().createShortcut({ lnkPath, target: 'C:\\windows\\regedit.exe' });
  const { contains, info } = ws.lnkinfo(lnkPath);
  assert.equal(info['Local path'], 'C:\\windows\\regedit.exe');
  assert.ok(!contains.includes(FLAGS.description));
});

test('a missing directory: Save fails, the promise is rejected and nothing is written', async () => {
  const lnkPath = path.join(dir, 'no such directory', 'a.lnk');
  await assert.rejects(shell().createShortcut({ lnkPath, target: NOTEPAD }), (error) => {
    assert.equal(error.code, 'GenericFailure');
    // ERROR_PATH_NOT_FOUND as an HRESULT.
    assert.equal(error.message, 'IPersistFile::Save failed (hr 0x80070003)');
    return true;
  });
  assert.equal(fs.existsSync(path.dirname(lnkPath)), false);
});

test('a toast activator that is no class identifier: CLSIDFromString fails and nothing is saved', async () => {
  for (const text of ['not a clsid', '0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0', '{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F}']) {
    const lnkPath = freshLnk();
    await assert.rejects(
      shell().createShortcut({ lnkPath, target: NOTEPAD, appUserModelId: 'Zanwel.Notes', toastActivatorClsid: text }),
      { code: 'GenericFailure', message: 'CLSIDFromString failed (hr 0x800401f3)' },
      text,
    );
    assert.equal(fs.existsSync(lnkPath), false, text);
  }
});

test('several shortcuts written at once all settle and each file is its own', async () => {
  const jobs = Array.from({ length: 8 }, (_, i) => ({ lnkPath: freshLnk(), target: NOTEPAD, args: `job ${i}` }));
  assert.deepEqual(await Promise.all(jobs.map((options) => shell().createShortcut(options))), jobs.map(() => undefined));
  for (const [i, job] of jobs.entries()) {
    assert.equal(ws.lnkinfo(job.lnkPath).info['Command line arguments'], `job ${i}`);
  }
});
