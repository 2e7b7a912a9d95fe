'use strict';
// A short tour of both modules; run by scripts/demo under Wine, once on the
// real system ("no-broker") and once with the broker double ("broker").
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const outDir = path.join(__dirname, '..', 'build', 'win-x64');
const mode = process.argv[2];

function show(label, value) {
  console.log(`${label}:`, value);
}

function registrationOptions() {
  return {
    rpId: 'example.com',
    rpName: 'Example',
    challenge: Buffer.from('demo challenge'),
    userId: Buffer.from('user-1'),
    userName: 'ada@example.com',
    userDisplayName: 'Ada',
    clientDataJSON: Buffer.from('{"type":"webauthn.create","challenge":"ZGVtbw"}'),
    clientDataHash: Buffer.alloc(32),
    pubKeyCredParams: [{ alg: -7 }, { alg: -257 }],
  };
}

function assertionOptions() {
  return {
    rpId: 'example.com',
    challenge: Buffer.from('demo challenge'),
    clientDataJSON: Buffer.from('{"type":"webauthn.get","challenge":"ZGVtbw"}'),
    clientDataHash: Buffer.alloc(32),
    allowCredentials: [{ id: Buffer.from('0102030405060708090a0b0c0d0e0f10', 'hex') }],
  };
}

async function settled(promise) {
  try {
    return await promise;
  } catch (error) {
    return { rejected: { code: error.code, message: error.message } };
  }
}

async function webauthnTour() {
  const webauthn = require(path.join(outDir, 'zanwel_webauthn.node'));
  show('zanwel_webauthn exports', Object.keys(webauthn));
  show('getBackendInfo()', webauthn.getBackendInfo());
  show('isSupported()', await webauthn.isSupported());
  show('create(options)', await settled(webauthn.create(registrationOptions())));
  if (mode === 'broker') show('get(options)', await settled(webauthn.get(assertionOptions())));
  try {
    webauthn.create({});
  } catch (error) {
    show('create({}) throws', { code: error.code, message: error.message });
  }
}

async function shellTour() {
  const shell = require(path.join(outDir, 'zanwel_win_shell.node'));
  show('zanwel_win_shell exports', Object.keys(shell));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-demo-'));
  const lnkPath = path.join(dir, 'Demo.lnk');
  await shell.createShortcut({
    lnkPath,
    target: process.execPath,
    args: '--version',
    description: 'zanwel demo shortcut',
    appUserModelId: 'Zanwel.Demo',
    toastActivatorClsid: '{6F1A4C7E-2B3D-4E5F-8A9B-0C1D2E3F4A5B}',
  });
  show('createShortcut wrote', `${lnkPath} (${fs.statSync(lnkPath).size} bytes)`);
  const name = 'ZanwelDemo';
  await shell.setCurrentUserRunValue({ name, command: `"${process.execPath}" --version` });
  show(`getCurrentUserRunValue(${name}) after set`, await shell.getCurrentUserRunValue(name));
  await shell.deleteCurrentUserRunValue(name);
  show(`getCurrentUserRunValue(${name}) after delete`, await shell.getCurrentUserRunValue(name));
  show('getUserNotificationState()', shell.getUserNotificationState());
  fs.rmSync(dir, { recursive: true, force: true });
}

async function main() {
  await webauthnTour();
  if (mode === 'no-broker') {
    console.log();
    await shellTour();
  }
}

main().catch((error) => {
  console.error('demo failed:', error);
  process.exitCode = 1;
});
