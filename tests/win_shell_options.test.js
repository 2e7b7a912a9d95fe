'use strict';
// The arguments of zanwel_win_shell's exports: the two options objects and
// the plain `name` of getCurrentUserRunValue and deleteCurrentUserRunValue.
// Every problem is thrown from the call itself, before any promise exists.
const test = require('node:test');
const assert = require('node:assert/strict');
const ws = require('./support/win_shell');

const SHORTCUT_FIELDS = [
  'lnkPath', 'target', 'args', 'appUserModelId', 'toastActivatorClsid', 'iconPath', 'iconIndex', 'workingDir',
  'description',
];
const SHORTCUT_TEXTS = SHORTCUT_FIELDS.filter((field) => field !== 'iconIndex');
const OPTIONAL_TEXTS = SHORTCUT_TEXTS.slice(2);

// Throws synchronously with this code and message; a rejected promise fails.
function assertThrown(call, code, message, label) {
  let result;
  assert.throws(
    () => {
      result = call();
    },
    (error) => {
      assert.ok(error instanceof Error, label);
      assert.equal(error.code, code, label);
      if (message instanceof RegExp) assert.match(error.message, message, label);
      else assert.equal(error.message, message, label);
      return true;
    },
    label,
  );
  assert.equal(result, undefined, label);
}

const expectedString = (received) => `Expected a string, received ${received}`;
const expectedNumber = (received) => `Expected a number, received ${received}`;

test.describe('createShortcut options', () => {
  const required = (field) => `${field} is required and must be non-empty`;
  const noNul = (field) => `${field} must not contain NUL characters`;
  const onField = (field) => ` on CreateShortcutOptions.${field}`;
  const valid = { lnkPath: 'C:\\z\\a.lnk', target: 'C:\\z\\a.exe' };

  const cases = [
    ['an empty object', {}, 'InvalidArg', required('lnkPath')],
    ['an empty lnkPath', { lnkPath: '' }, 'InvalidArg', required('lnkPath')],
    ['lnkPath undefined', { lnkPath: undefined, target: 'x' }, 'InvalidArg', required('lnkPath')],
    ['lnkPath but no target', { lnkPath: 'a.lnk' }, 'InvalidArg', required('target')],
    ['an empty target', { lnkPath: 'a.lnk', target: '' }, 'InvalidArg', required('target')],
    ['lnkPath null', { lnkPath: null }, 'StringExpected', expectedString('null') + onField('lnkPath')],
    // Every field is decoded before any is validated.
    ['args a number, no lnkPath', { args: 1 }, 'StringExpected', expectedString('a number') + onField('args')],
    ['target a number, no lnkPath', { target: 5 }, 'StringExpected', expectedString('a number') + onField('target')],
    ['the first bad field wins', { lnkPath: 1, target: 2 }, 'StringExpected', expectedString('a number') + onField('lnkPath')],
    ['iconIndex a string of digits', { ...valid, iconIndex: '1' }, 'NumberExpected', expectedNumber('a string') + onField('iconIndex')],
    ['iconIndex null', { iconIndex: null }, 'NumberExpected', expectedNumber('null') + onField('iconIndex')],
    ['iconIndex a bigint', { ...valid, iconIndex: 1n }, 'NumberExpected', expectedNumber('a bigint') + onField('iconIndex')],
    ['a bad description hides a missing target', { lnkPath: 'a', description: false }, 'StringExpected',
      expectedString('a boolean') + onField('description')],
    // NULs: refused with the non-empty checks, in field order, after decoding.
    ['a NUL in lnkPath', { lnkPath: 'a\0.lnk', target: 'b' }, 'InvalidArg', noNul('lnkPath')],
    ['a NUL in lnkPath comes before a missing target', { lnkPath: 'a\0' }, 'InvalidArg', noNul('lnkPath')],
    ['a NUL in target', { lnkPath: 'a', target: 'b\0' }, 'InvalidArg', noNul('target')],
    ['a missing target comes before a NUL in args', { lnkPath: 'a', target: '', args: '\0' }, 'InvalidArg', required('target')],
    ['the first optional text with a NUL wins', { ...valid, args: 'x\0', description: '\0' }, 'InvalidArg', noNul('args')],
    ['decoding comes before the NUL checks', { lnkPath: 'a\0', target: 5 }, 'StringExpected',
      expectedString('a number') + onField('target')],
    ['a string argument: every field absent', 'C:\\a.lnk', 'InvalidArg', required('lnkPath')],
    ['a number argument: every field absent', 42, 'InvalidArg', required('lnkPath')],
  ];
  for (const field of OPTIONAL_TEXTS) {
    cases.push([`a NUL in ${field}`, { ...valid, [field]: 'x\0y' }, 'InvalidArg', noNul(field)]);
  }
  for (const field of SHORTCUT_TEXTS) {
    for (const [value, received] of [[null, 'null'], [7, 'a number'], [{}, 'an object'], [['x'], 'an object']]) {
      cases.push([`${field} ${received}`, { ...valid, [field]: value }, 'StringExpected', expectedString(received) + onField(field)]);
    }
  }

  for (const [label, options, code, message] of cases) {
    test(label, () => assertThrown(() => ws.winShell().createShortcut(options), code, message, label));
  }

  test('no argument, or null: the property read fails and its TypeError is thrown', () => {
    const m = ws.winShell();
    for (const call of [() => m.createShortcut(), () => m.createShortcut(undefined), () => m.createShortcut(null)]) {
      assert.throws(call, TypeError);
    }
  });

  test('a getter that throws: its own exception is thrown', () => {
    const boom = new RangeError('from the getter');
    const options = {
      lnkPath: 'a',
      get target() {
        throw boom;
      },
    };
    assert.throws(() => ws.winShell().createShortcut(options), (error) => error === boom);
  });

  test('reads exactly the nine fields, in record order, and nothing else', () => {
    const read = [];
    const options = new Proxy({ extra: 'x' }, {
      get(target, key, receiver) {
        read.push(key);
        return Reflect.get(target, key, receiver);
      },
    });
    assertThrown(() => ws.winShell().createShortcut(options), 'InvalidArg', required('lnkPath'));
    assert.deepEqual(read, SHORTCUT_FIELDS);
  });

  test('stops reading at the first field that fails', () => {
    const read = [];
    const options = new Proxy({ args: 3, description: 4 }, {
      get(target, key, receiver) {
        read.push(key);
        return Reflect.get(target, key, receiver);
      },
    });
    assertThrown(() => ws.winShell().createShortcut(options), 'StringExpected', expectedString('a number') + onField('args'));
    assert.deepEqual(read, ['lnkPath', 'target', 'args']);
  });

  test('inherited fields count like own ones', () => {
    const options = Object.create({ lnkPath: 'a.lnk' });
    assertThrown(() => ws.winShell().createShortcut(options), 'InvalidArg', required('target'));
  });
});

test.describe('setCurrentUserRunValue options', () => {
  const onField = (field) => ` on SetRunValueOptions.${field}`;
  const cases = [
    ['an empty object', {}, 'InvalidArg', 'name is required and must be non-empty'],
    ['only a name', { name: 'x' }, 'InvalidArg', 'command is required and must be non-empty'],
    ['only a command', { command: 'x' }, 'InvalidArg', 'name is required and must be non-empty'],
    ['an empty name', { name: '', command: 'x' }, 'InvalidArg', 'name is required and must be non-empty'],
    ['an empty command', { name: 'x', command: '' }, 'InvalidArg', 'command is required and must be non-empty'],
    ['name a number and an empty command', { name: 5, command: '' }, 'StringExpected', expectedString('a number') + onField('name')],
    ['name null', { name: null, command: 'x' }, 'StringExpected', expectedString('null') + onField('name')],
    ['a bad command hides a missing name', { command: null }, 'StringExpected', expectedString('null') + onField('command')],
    ['command a boolean', { name: 'x', command: true }, 'StringExpected', expectedString('a boolean') + onField('command')],
    ['a NUL in the name', { name: 'a\0b', command: 'x' }, 'InvalidArg', 'name must not contain NUL characters'],
    ['a NUL in the name comes before a missing command', { name: 'a\0b' }, 'InvalidArg', 'name must not contain NUL characters'],
    ['an empty name comes before anything about the command', { name: '', command: 'a\0' }, 'InvalidArg',
      'name is required and must be non-empty'],
    ['a string argument: every field absent', 'name', 'InvalidArg', 'name is required and must be non-empty'],
  ];
  for (const [label, options, code, message] of cases) {
    test(label, () => assertThrown(() => ws.winShell().setCurrentUserRunValue(options), code, message, label));
  }

  test('no argument, or null: the property read fails and its TypeError is thrown', () => {
    const m = ws.winShell();
    assert.throws(() => m.setCurrentUserRunValue(), TypeError);
    assert.throws(() => m.setCurrentUserRunValue(null), TypeError);
  });

  test('reads name, then command, and nothing else', () => {
    const read = [];
    const options = new Proxy({ other: 1 }, {
      get(target, key, receiver) {
        read.push(key);
        return Reflect.get(target, key, receiver);
      },
    });
    assertThrown(() => ws.winShell().setCurrentUserRunValue(options), 'InvalidArg', 'name is required and must be non-empty');
    assert.deepEqual(read, ['name', 'command']);
  });

  test('a NUL inside the command is data, not refused', async () => {
    const m = ws.winShell();
    const name = `zanwel-test options ${process.pid}`;
    const promise = m.setCurrentUserRunValue({ name, command: 'a\0b' });
    assert.ok(promise instanceof Promise);
    await promise;
    assert.equal(await m.getCurrentUserRunValue(name), 'a\0b');
    await m.deleteCurrentUserRunValue(name);
  });
});

test.describe('the name argument of getCurrentUserRunValue and deleteCurrentUserRunValue', () => {
  const exports = ['getCurrentUserRunValue', 'deleteCurrentUserRunValue'];
  // The conversion message gets no field suffix: there is no options record.
  const cases = [
    ['no argument', [], 'StringExpected', expectedString('undefined')],
    ['undefined', [undefined], 'StringExpected', expectedString('undefined')],
    ['null', [null], 'StringExpected', expectedString('null')],
    ['a number', [42], 'StringExpected', expectedString('a number')],
    ['an object', [{ name: 'x' }], 'StringExpected', expectedString('an object')],
    ['a boxed string', [new String('x')], 'StringExpected', expectedString('an object')],
    ['a symbol', [Symbol('x')], 'StringExpected', expectedString('a symbol')],
    ['the empty string', [''], 'InvalidArg', 'name is required and must be non-empty'],
    ['a NUL inside', ['a\0b'], 'InvalidArg', 'name must not contain NUL characters'],
    ['only a NUL', ['\0'], 'InvalidArg', 'name must not contain NUL characters'],
  ];
  for (const exportName of exports) {
    for (const [label, args, code, message] of cases) {
      test(`${exportName}: ${label}`, () => {
        assertThrown(() => ws.winShell()[exportName](...args), code, message, label);
      });
    }
  }

  test('extra arguments are ignored', async () => {
    const m = ws.winShell();
    const name = `zanwel-test extra ${process.pid}`;
    await m.setCurrentUserRunValue({ name, command: 'x' }, 'ignored', 3);
    assert.equal(await m.getCurrentUserRunValue(name, 1, 2), 'x');
    assertThrown(() => m.getCurrentUserRunValue('', name), 'InvalidArg', 'name is required and must be non-empty');
    await m.deleteCurrentUserRunValue(name, { name: 'other' });
    assert.equal(await m.getCurrentUserRunValue(name), null);
  });

  test('a name of blanks is accepted unchanged', async () => {
    const m = ws.winShell();
    const [read, removed] = [m.getCurrentUserRunValue(' '), m.deleteCurrentUserRunValue('  ')];
    assert.ok(read instanceof Promise && removed instanceof Promise);
    assert.equal(await read, null);
    assert.equal(await removed, undefined);
  });
});
