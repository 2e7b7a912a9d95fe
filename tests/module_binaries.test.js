'use strict';
// What the shipped modules expose and need: one entry point, and nothing
// but DLLs that every Windows 10/11 machine has.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const paths = require('./support/paths');
const { parse } = require('./support/pe_image');

const SYSTEM_DLLS = new Set([
  'kernel32.dll', 'msvcrt.dll', 'user32.dll', 'ole32.dll', 'oleaut32.dll', 'shell32.dll', 'advapi32.dll',
  'api-ms-win-crt-runtime-l1-1-0.dll',
]);

for (const [name, file] of [['zanwel_webauthn', paths.webauthnModule], ['zanwel_win_shell', paths.winShellModule]]) {
  test(`${name} exports only napi_register_module_v1 and imports only system DLLs`, () => {
    const image = parse(fs.readFileSync(file));
    assert.deepEqual(image.exports, ['napi_register_module_v1']);
    assert.deepEqual(image.delayImports, []);
    for (const dll of image.imports) {
      assert.ok(SYSTEM_DLLS.has(dll.toLowerCase()), `${name} imports ${dll}`);
    }
    assert.ok(!image.imports.some((dll) => /^(webauthn|node)\b/i.test(dll)));
  });

  test(`${name} imports GetErrorInfo from oleaut32.dll, where Windows documents it`, () => {
    const { importedBy } = parse(fs.readFileSync(file));
    const from = Object.keys(importedBy).filter((dll) => importedBy[dll].includes('GetErrorInfo'));
    assert.deepEqual(from.map((dll) => dll.toLowerCase()), ['oleaut32.dll']);
  });
}
