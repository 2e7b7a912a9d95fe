'use strict';
// getCurrentUserRunValue, setCurrentUserRunValue and deleteCurrentUserRunValue
// against Wine's real registry, with values prepared and inspected through
// reg.exe and the registry_tool double.
const test = require('node:test');
const assert = require('node:assert/strict');
const ws = require('./support/win_shell');
const { variant, testingOf } = require('./support/napi_faults');

const REG_SZ = 1;
const REG_BINARY = 3;

let nameCount = 0;
// A name of our own for every case, so that no case reads another's value.
const freshName = (label) => `zanwel-test ${label} ${process.pid}-${++nameCount}`;

const rejection = (code, message) => (error) => {
  assert.ok(error instanceof Error);
  assert.equal(error.code, code);
  if (message instanceof RegExp) assert.match(error.message, message);
  else assert.equal(error.message, message);
  return true;
};

test.describe('setCurrentUserRunValue then getCurrentUserRunValue', () => {
  const commands = [
    ['a plain command line', '"C:\\Program Files\\Zanwel\\zanwel.exe" --hidden', undefined],
    ['one character', 'x', undefined],
    ['blanks only', '   ', undefined],
    ['characters beyond Latin-1 and beyond the BMP', 'Zänwel ✓ 日本 😀', undefined],
    ['a NUL inside', 'a\0b', undefined],
    ['NULs at the end, which are not returned', 'abc\0\0', 'abc'],
    ['a long command', 'c'.repeat(10000), undefined],
  ];
  for (const [label, command, expected = command] of commands) {
    test(label, async () => {
      const m = ws.winShell();
      const name = freshName(label);
      assert.equal(await m.setCurrentUserRunValue({ name, command }), undefined);
      // Stored as REG_SZ: the units and one terminating NUL, no more.
      assert.deepEqual(ws.rawRunValue(name), { type: REG_SZ, bytes: ws.utf16(`${command}\0`) });
      assert.equal(await m.getCurrentUserRunValue(name), expected);
      await m.deleteCurrentUserRunValue(name);
    });
  }

  test('a three-character command is stored as 8 bytes', async () => {
    const m = ws.winShell();
    const name = freshName('size');
    await m.setCurrentUserRunValue({ name, command: 'abc' });
    assert.equal(ws.rawRunValue(name).bytes.length, 8);
    await m.deleteCurrentUserRunValue(name);
  });

  test('the byte count handed over counts the terminator', async () => {
    // Wine adds a missing terminator itself, so only the count handed to
    // RegSetValueExW shows it.
    const m = require(variant.winShell);
    const t = testingOf(m);
    const name = freshName('count');
    for (const [command, bytes] of [['abc', 8], ['a\0b', 8], ['\u{1F600}', 6]]) {
      t.clear();
      await m.setCurrentUserRunValue({ name, command });
      assert.deepEqual(t.platformCalls(), [`RegSetValueExW type=1 bytes=${bytes}`], JSON.stringify(command));
    }
    await m.deleteCurrentUserRunValue(name);
  });

  test('the name is used as given: blanks and characters beyond ASCII', async () => {
    const m = ws.winShell();
    for (const name of ['   ', `Zänwel ✓ ${process.pid}`]) {
      await m.setCurrentUserRunValue({ name, command: 'cmd' });
      assert.deepEqual(ws.rawRunValue(name), { type: REG_SZ, bytes: ws.utf16('cmd\0') });
      assert.equal(await m.getCurrentUserRunValue(name), 'cmd');
      await m.deleteCurrentUserRunValue(name);
      assert.equal(ws.rawRunValue(name), null);
    }
  });

  test('replaces an existing value of another type and its data', async () => {
    const m = ws.winShell();
    const name = freshName('replace');
    ws.regAdd(name, 'REG_DWORD', '7');
    await m.setCurrentUserRunValue({ name, command: 'first' });
    await m.setCurrentUserRunValue({ name, command: 'second' });
    assert.deepEqual(ws.rawRunValue(name), { type: REG_SZ, bytes: ws.utf16('second\0') });
    await m.deleteCurrentUserRunValue(name);
  });

  test('creates the Run key when it is missing', async () => {
    const m = ws.winShell();
    ws.deleteRunKey();
    assert.equal(ws.runKeyExists(), false);
    const name = freshName('no key');
    await m.setCurrentUserRunValue({ name, command: 'cmd' });
    assert.equal(ws.runKeyExists(), true);
    assert.equal(await m.getCurrentUserRunValue(name), 'cmd');
    await m.deleteCurrentUserRunValue(name);
  });
});

test.describe('getCurrentUserRunValue of values written by others', () => {
  // Data as stored, in bytes, and what the read gives.
  const stored = [
    ['no data at all', [], ''],
    ['only NUL units', [0, 0, 0, 0], ''],
    ['"abc" and three NUL units', ws.utf16('abc\0\0\0'), 'abc'],
    ['"a", NUL, "b", NUL', ws.utf16('a\0b\0'), 'a\0b'],
    ['no terminating NUL', ws.utf16('abc'), 'abc'],
    ['an odd byte count: the odd byte is dropped', [0x61, 0x00, 0x62], 'a'],
    ['an odd byte count after a NUL unit', [...ws.utf16('ab\0'), 0x63], 'ab'],
    ['a single byte', [0x61], ''],
    ['a surrogate pair', ws.utf16('\u{1F600}\0'), '\u{1F600}'],
  ];
  for (const [label, bytes, expected] of stored) {
    test(label, async () => {
      const name = freshName(label);
      ws.setRawRunValue(name, REG_SZ, bytes);
      assert.equal(await ws.winShell().getCurrentUserRunValue(name), expected);
      await ws.winShell().deleteCurrentUserRunValue(name);
    });
  }

  const invalid = [
    ['a lone high surrogate', 'a\uD800b\0'],
    ['a lone low surrogate', 'a\uDC00\0'],
    ['a high surrogate as the last unit before the NULs', 'a\uD83D\0\0'],
    ['two high surrogates', '\uD83D\uD83D\0'],
  ];
  for (const [label, text] of invalid) {
    test(`${label} is not valid UTF-16`, async () => {
      const name = freshName(label);
      ws.setRawRunValue(name, REG_SZ, ws.utf16(text));
      await assert.rejects(
        ws.winShell().getCurrentUserRunValue(name),
        rejection('GenericFailure', 'HKCU Run value is not valid UTF-16'),
      );
      await ws.winShell().deleteCurrentUserRunValue(name);
    });
  }

  test('a value of another type is refused by the size query with the registry code', async () => {
    const m = ws.winShell();
    for (const [type, prepare] of [
      ['REG_DWORD', (name) => ws.regAdd(name, 'REG_DWORD', '5')],
      ['REG_BINARY', (name) => ws.setRawRunValue(name, REG_BINARY, ws.utf16('abc\0'))],
    ]) {
      const name = freshName(type);
      prepare(name);
      // ERROR_UNSUPPORTED_TYPE, in decimal.
      await assert.rejects(
        m.getCurrentUserRunValue(name),
        rejection('GenericFailure', 'RegGetValueW(HKCU Run size) failed (win32 1630)'),
        type,
      );
      await m.deleteCurrentUserRunValue(name);
    }
  });

  test('a value that went or grew between the two queries rejects with the data query\'s code, never null', async () => {
    const m = require(variant.winShell);
    const name = freshName('between');
    await m.setCurrentUserRunValue({ name, command: 'cmd' });
    try {
      // ERROR_FILE_NOT_FOUND and ERROR_MORE_DATA, answered by the data query.
      for (const code of [2, 234]) {
        process.env.ZANWEL_SCRIPT_RegGetValueW_data = String(code);
        await assert.rejects(m.getCurrentUserRunValue(name),
          rejection('GenericFailure', `RegGetValueW(HKCU Run data) failed (win32 ${code})`), `code ${code}`);
      }
    } finally {
      delete process.env.ZANWEL_SCRIPT_RegGetValueW_data;
    }
    assert.equal(await m.getCurrentUserRunValue(name), 'cmd');
    await m.deleteCurrentUserRunValue(name);
  });

  test('a missing value, and any value when the Run key is missing, is null', async () => {
    const m = ws.winShell();
    assert.equal(await m.getCurrentUserRunValue(freshName('never written')), null);
    ws.deleteRunKey();
    assert.equal(await m.getCurrentUserRunValue(freshName('no key')), null);
    assert.equal(ws.runKeyExists(), false, 'reading creates no key');
  });
});

test.describe('deleteCurrentUserRunValue', () => {
  test('removes the named value only', async () => {
    const m = ws.winShell();
    const [name, other] = [freshName('delete'), freshName('stays')];
    await m.setCurrentUserRunValue({ name, command: 'a' });
    await m.setCurrentUserRunValue({ name: other, command: 'b' });
    assert.equal(await m.deleteCurrentUserRunValue(name), undefined);
    assert.equal(ws.rawRunValue(name), null);
    assert.equal(await m.getCurrentUserRunValue(other), 'b');
    await m.deleteCurrentUserRunValue(other);
  });

  test('of a missing value succeeds and leaves the key as it was', async () => {
    const m = ws.winShell();
    const other = freshName('stays');
    await m.setCurrentUserRunValue({ name: other, command: 'b' });
    const missing = freshName('never written');
    assert.equal(await m.deleteCurrentUserRunValue(missing), undefined);
    assert.equal(ws.rawRunValue(missing), null, 'nothing created');
    assert.equal(await m.getCurrentUserRunValue(other), 'b');
    await m.deleteCurrentUserRunValue(other);
  });

  test('with the Run key missing succeeds and creates no key', async () => {
    ws.deleteRunKey();
    assert.equal(await ws.winShell().deleteCurrentUserRunValue(freshName('no key')), undefined);
    assert.equal(ws.runKeyExists(), false);
  });

  test('removes a value of any type', async () => {
    const name = freshName('dword');
    ws.regAdd(name, 'REG_DWORD', '1');
    await ws.winShell().deleteCurrentUserRunValue(name);
    assert.equal(ws.rawRunValue(name), null);
  });
});

test('a failed registry call rejects with its context and decimal code', async () => {
  // Longer than any value name the registry takes (16383 characters).
  const name = 'n'.repeat(20000);
  await assert.rejects(
    ws.winShell().setCurrentUserRunValue({ name, command: 'x' }),
    rejection('GenericFailure', /^RegSetValueExW\(HKCU Run\) failed \(win32 [1-9]\d*\)$/),
  );
});

test('many calls in flight at once all settle, each with its own result', async () => {
  const m = ws.winShell();
  const names = Array.from({ length: 48 }, (_, i) => freshName(`parallel ${i}`));
  const sets = names.map((name, i) => m.setCurrentUserRunValue({ name, command: `command ${i}` }));
  assert.ok(sets.every((p) => p instanceof Promise));
  assert.deepEqual(await Promise.all(sets), names.map(() => undefined));

  // Reads, rewrites and reads of one shared name, all at once.
  const shared = freshName('shared');
  const mixed = [
    ...names.map((name) => m.getCurrentUserRunValue(name)),
    ...names.map((_, i) => m.setCurrentUserRunValue({ name: shared, command: `shared ${i}` })),
    ...names.map(() => m.getCurrentUserRunValue(shared)),
  ];
  const results = await Promise.allSettled(mixed);
  assert.ok(results.every((r) => r.status === 'fulfilled'), JSON.stringify(results.find((r) => r.status !== 'fulfilled')));
  assert.deepEqual(results.slice(0, names.length).map((r) => r.value), names.map((_, i) => `command ${i}`));
  for (const r of results.slice(2 * names.length)) assert.ok(r.value === null || /^shared \d+$/.test(r.value), r.value);

  await Promise.all([...names, shared].map((name) => m.deleteCurrentUserRunValue(name)));
  assert.deepEqual(await Promise.all(names.map((name) => m.getCurrentUserRunValue(name))), names.map(() => null));
});

test('reads racing with rewrites and deletes of the same value settle with a whole answer', async (t) => {
  // The two queries of a read are not atomic. Whatever happens in between,
  // a read gives a value that was written, null, or the data query's error
  // (234 when the value grew, 2 when it went); never a cut or mixed text.
  const m = ws.winShell();
  const name = freshName('race');
  const written = new Set();
  const outcomes = new Set();
  for (let round = 0; round < 20; round += 1) {
    const calls = [];
    for (let i = 0; i < 12; i += 1) {
      const command = `${round}-${i} ${'x'.repeat(i * 40)}`;
      written.add(command);
      calls.push(m.setCurrentUserRunValue({ name, command }), m.getCurrentUserRunValue(name));
      if (i % 4 === 3) calls.push(m.deleteCurrentUserRunValue(name));
    }
    for (const result of await Promise.allSettled(calls)) {
      if (result.status === 'fulfilled') {
        assert.ok(result.value === undefined || result.value === null || written.has(result.value), result.value);
        outcomes.add(result.value === undefined ? 'done' : result.value === null ? 'null' : 'text');
      } else {
        assert.equal(result.reason.code, 'GenericFailure');
        assert.match(result.reason.message, /^RegGetValueW\(HKCU Run data\) failed \(win32 (2|234)\)$/);
        outcomes.add(result.reason.message);
      }
    }
  }
  await m.deleteCurrentUserRunValue(name);
  t.diagnostic(`outcomes seen: ${[...outcomes].join(', ')}`);
});
