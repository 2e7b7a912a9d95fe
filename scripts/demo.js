'use strict';
// A short tour of both modules; run by scripts/demo under Wine.
const path = require('node:path');

const outDir = path.join(__dirname, '..', 'build', 'win-x64');
const mode = process.argv[2];

function show(label, value) {
  console.log(`${label}:`, value);
}

async function webauthnTour() {
  const webauthn = require(path.join(outDir, 'zanwel_webauthn.node'));
  show('zanwel_webauthn exports', Object.keys(webauthn));
  show('getBackendInfo()', webauthn.getBackendInfo());
  show('isSupported()', await webauthn.isSupported());
}

async function main() {
  await webauthnTour();
}

main().catch((error) => {
  console.error('demo failed:', error);
  process.exitCode = 1;
});
