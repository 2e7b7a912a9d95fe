'use strict';
// Reads the export and import tables of a PE32+ image, so tests can check
// what a built module exposes and needs without any tool of the platform.

function parse(buffer) {
  const pe = buffer.readUInt32LE(0x3c);
  if (buffer.toString('latin1', pe, pe + 4) !== 'PE\0\0') throw new Error('not a PE image');
  const sectionCount = buffer.readUInt16LE(pe + 6);
  const optionalSize = buffer.readUInt16LE(pe + 20);
  const optional = pe + 24;
  if (buffer.readUInt16LE(optional) !== 0x20b) throw new Error('not a PE32+ image');
  const directories = optional + 112;
  const sections = [];
  for (let i = 0, at = optional + optionalSize; i < sectionCount; i += 1, at += 40) {
    sections.push({
      virtualAddress: buffer.readUInt32LE(at + 12),
      virtualSize: buffer.readUInt32LE(at + 8),
      rawOffset: buffer.readUInt32LE(at + 20),
    });
  }
  const offsetOf = (rva) => {
    const s = sections.find((x) => rva >= x.virtualAddress && rva < x.virtualAddress + x.virtualSize);
    if (!s) throw new Error(`RVA 0x${rva.toString(16)} is in no section`);
    return rva - s.virtualAddress + s.rawOffset;
  };
  const cString = (rva) => {
    const start = offsetOf(rva);
    return buffer.toString('latin1', start, buffer.indexOf(0, start));
  };
  const directory = (index) => ({
    rva: buffer.readUInt32LE(directories + index * 8),
    size: buffer.readUInt32LE(directories + index * 8 + 4),
  });

  const exports = [];
  const exportDir = directory(0);
  if (exportDir.rva) {
    const at = offsetOf(exportDir.rva);
    const nameCount = buffer.readUInt32LE(at + 24);
    const names = offsetOf(buffer.readUInt32LE(at + 32));
    for (let i = 0; i < nameCount; i += 1) exports.push(cString(buffer.readUInt32LE(names + i * 4)));
  }

  // imports: the DLL names; importedBy: each DLL's functions, by name (an
  // import by ordinal shows as "#<ordinal>").
  const imports = [];
  const importedBy = {};
  const importDir = directory(1);
  if (importDir.rva) {
    for (let at = offsetOf(importDir.rva); buffer.readUInt32LE(at + 12) !== 0; at += 20) {
      const dll = cString(buffer.readUInt32LE(at + 12));
      imports.push(dll);
      const functions = [];
      const lookup = buffer.readUInt32LE(at) || buffer.readUInt32LE(at + 16);
      for (let entry = offsetOf(lookup); buffer.readBigUInt64LE(entry) !== 0n; entry += 8) {
        const thunk = buffer.readBigUInt64LE(entry);
        if (thunk >> 63n) functions.push(`#${Number(thunk & 0xffffn)}`);
        else functions.push(cString(Number(thunk & 0x7fffffffn) + 2));
      }
      importedBy[dll] = functions;
    }
  }
  const delayImports = [];
  const delayDir = directory(13);
  if (delayDir.rva) {
    for (let at = offsetOf(delayDir.rva); buffer.readUInt32LE(at + 4) !== 0; at += 32) {
      delayImports.push(cString(buffer.readUInt32LE(at + 4)));
    }
  }
  return { exports, imports, importedBy, delayImports };
}

module.exports = { parse };
