'use strict';
// Where the tests find what the build produced.
const path = require('node:path');

const root = path.join(__dirname, '..', '..');
const outDir = path.join(root, 'build', 'win-x64');

module.exports = {
  root,
  outDir,
  doublesDir: path.join(outDir, 'doubles'),
  webauthnModule: path.join(outDir, 'zanwel_webauthn.node'),
  winShellModule: path.join(outDir, 'zanwel_win_shell.node'),
  system32: path.join(process.env.SystemRoot || 'C:\\windows', 'System32'),
};
