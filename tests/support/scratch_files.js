'use strict';
// Files a test hands to a double or to a child process: scenarios and call
// logs. Each gets a new name, in one directory per process, so that a double
// never reads a file half written and a test never reads one the double is
// still reading.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

let workDir;
let fileCount = 0;

function freshFile(kind, extension = 'txt') {
  workDir ??= fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-tests-'));
  fileCount += 1;
  return path.join(workDir, `${kind}-${fileCount}.${extension}`);
}

module.exports = { freshFile };
