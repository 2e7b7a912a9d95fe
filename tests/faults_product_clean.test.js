'use strict';
// The fault injector lives in the test-only variants alone: the product
// DLLs export nothing but the module entry and carry none of its names.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const paths = require('./support/paths');
const { variant } = require('./support/napi_faults');
const { parse } = require('./support/pe_image');

// Names that only the injector and its controls use.
const INJECTOR_STRINGS = [
  'ZANWEL_NAPI_FAULTS', 'ZANWEL_NAPI_UNBOUND', 'ZANWEL_NAPI_CALL_LOG', '__testing', 'workStatus', 'brokerRecords',
  'workItems', 'ZANWEL_SCRIPT_', 'platformCalls',
];

function carries(image, text) {
  return image.includes(Buffer.from(text, 'latin1')) || image.includes(Buffer.from(text, 'utf16le'));
}

// And the names of each module's own platform scripts.
const modules = [
  { name: 'zanwel_webauthn', product: paths.webauthnModule, variant: variant.webauthn, scripts: [] },
  { name: 'zanwel_win_shell', product: paths.winShellModule, variant: variant.winShell,
    scripts: ['RegGetValueW_data'] },
];

for (const m of modules) {
  const built = fs.existsSync(m.product) && fs.existsSync(m.variant);
  test(`${m.name}: the product carries nothing of the injector, the variant does`, { skip: !built && 'not built' }, () => {
    const product = fs.readFileSync(m.product);
    const testVariant = fs.readFileSync(m.variant);
    for (const text of [...INJECTOR_STRINGS, ...m.scripts]) {
      assert.equal(carries(product, text), false, `product carries ${text}`);
      // Otherwise the check above would prove nothing.
      assert.equal(carries(testVariant, text), true, `variant lacks ${text}`);
    }
    assert.deepEqual(parse(product).exports, ['napi_register_module_v1']);
    assert.deepEqual(parse(testVariant).exports, ['napi_register_module_v1']);
  });
}
