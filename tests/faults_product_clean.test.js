'use strict';
// The fault injector lives in the test-only variants alone: the product
// DLLs export nothing but the module entry and carry none of its names.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const paths = require('./support/paths');
const { variant } = require('./support/napi_faults');

// Names that only the injector and its controls use.
const INJECTOR_STRINGS = [
  'ZANWEL_NAPI_FAULTS', 'ZANWEL_NAPI_UNBOUND', 'ZANWEL_NAPI_CALL_LOG', '__testing', 'workStatus', 'brokerRecords',
];

// The names in a PE32+ image's export directory.
function exportedNames(image) {
  const pe = image.readUInt32LE(0x3c);
  assert.equal(image.toString('latin1', pe, pe + 4), 'PE\0\0');
  const coff = pe + 4;
  const sectionCount = image.readUInt16LE(coff + 2);
  const optionalSize = image.readUInt16LE(coff + 16);
  const optional = coff + 20;
  assert.equal(image.readUInt16LE(optional), 0x20b, 'a PE32+ image');
  const exportRva = image.readUInt32LE(optional + 112);
  if (exportRva === 0) return [];
  const sections = [];
  for (let i = 0; i < sectionCount; i += 1) {
    const header = optional + optionalSize + i * 40;
    sections.push({
      rva: image.readUInt32LE(header + 12),
      size: Math.max(image.readUInt32LE(header + 8), image.readUInt32LE(header + 16)),
      file: image.readUInt32LE(header + 20),
    });
  }
  const offset = (rva) => {
    const section = sections.find((s) => rva >= s.rva && rva < s.rva + s.size);
    assert.ok(section, `RVA 0x${rva.toString(16)} lies in a section`);
    return rva - section.rva + section.file;
  };
  const directory = offset(exportRva);
  const nameCount = image.readUInt32LE(directory + 24);
  const nameTable = offset(image.readUInt32LE(directory + 32));
  const names = [];
  for (let i = 0; i < nameCount; i += 1) {
    const start = offset(image.readUInt32LE(nameTable + 4 * i));
    names.push(image.toString('latin1', start, image.indexOf(0, start)));
  }
  return { functionCount: image.readUInt32LE(directory + 20), names };
}

function carries(image, text) {
  return image.includes(Buffer.from(text, 'latin1')) || image.includes(Buffer.from(text, 'utf16le'));
}

const modules = [
  { name: 'zanwel_webauthn', product: paths.webauthnModule, variant: variant.webauthn },
  { name: 'zanwel_win_shell', product: paths.winShellModule, variant: variant.winShell },
];

for (const m of modules) {
  const built = fs.existsSync(m.product) && fs.existsSync(m.variant);
  test(`${m.name}: the product carries nothing of the injector, the variant does`, { skip: !built && 'not built' }, () => {
    const product = fs.readFileSync(m.product);
    const testVariant = fs.readFileSync(m.variant);
    for (const text of INJECTOR_STRINGS) {
      assert.equal(carries(product, text), false, `product carries ${text}`);
      // Otherwise the check above would prove nothing.
      assert.equal(carries(testVariant, text), true, `variant lacks ${text}`);
    }
    assert.deepEqual(exportedNames(product), { functionCount: 1, names: ['napi_register_module_v1'] });
    assert.deepEqual(exportedNames(testVariant), { functionCount: 1, names: ['napi_register_module_v1'] });
  });
}
