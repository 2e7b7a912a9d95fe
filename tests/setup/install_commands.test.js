'use strict';
// The set-up scripts install by command: a missing command brings in the
// Debian packages that provide it, and a command still missing afterwards
// stops the run with one line naming both. Run by the machine's own node
// against stand-ins of apt-get, id and sudo on a PATH of their own.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const commonSh = path.join(__dirname, '..', '..', 'scripts', 'lib', 'common.sh');

// Checked against Debian 12: dpkg -S on a machine that has them all, and
// the file lists of the packages. /usr/bin/wine and /usr/bin/wineserver are
// alternatives of the package wine; wine64 holds the 64-bit programs they start.
const PACKAGES_OF = {
  wine: ['wine', 'wine64'],
  wineserver: ['wine', 'wine64'],
  Xvfb: ['xvfb'],
  xauth: ['xauth'],
  lnkinfo: ['liblnk-utils'],
  cmake: ['cmake'],
  make: ['make'],
  'x86_64-w64-mingw32-gcc-posix': ['gcc-mingw-w64-x86-64-posix'],
  'x86_64-w64-mingw32-g++-posix': ['g++-mingw-w64-x86-64-posix'],
  node: ['nodejs'],
  npm: ['npm'],
};

// What the sourced script itself runs besides the commands above.
const TOOLS = ['dirname', 'mktemp', 'tail', 'rm', 'cat', 'env', 'chmod'];

function which(tool) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, tool);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error(`${tool} not found`);
}

function script(file, body) {
  fs.writeFileSync(file, `#!/bin/sh\n${body}\n`, { mode: 0o755 });
}

// A machine with every command but MISSING. Its apt-get records each call
// and, when asked to install, makes the commands of PROVIDES appear (or
// fails outright with aptFails); id answers UID; sudo exists when asked for.
function fakeMachine(t, { missing = [], provides = missing, uid = 0, sudo = false, aptGet = true, aptFails = false }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zanwel-setup-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const bin = path.join(dir, 'bin');
  fs.mkdirSync(bin);
  for (const tool of TOOLS) fs.symlinkSync(which(tool), path.join(bin, tool));
  for (const cmd of Object.keys(PACKAGES_OF)) {
    if (!missing.includes(cmd)) script(path.join(bin, cmd), 'exit 0');
  }
  script(path.join(bin, 'id'), `[ "$1" = -u ] && echo ${uid}`);
  if (sudo) script(path.join(bin, 'sudo'), 'echo "sudo|$*" >>"$CALLS"; exec "$@"');
  if (aptGet) {
    script(path.join(bin, 'apt-get'), [
      'echo "apt-get|${DEBIAN_FRONTEND:-}|$*" >>"$CALLS"',
      '[ "$1" = install ] || exit 0',
      aptFails ? 'echo "E: Unable to locate package $*" >&2; exit 100' : '',
      `for c in ${provides.join(' ')}; do printf '#!/bin/sh\\n' >"$BIN/$c"; chmod +x "$BIN/$c"; done`,
    ].join('\n'));
  }
  const calls = path.join(dir, 'calls');
  fs.writeFileSync(calls, '');
  return {
    dir,
    bin,
    run(snippet = 'ensure_commands', pathValue = bin) {
      const result = spawnSync('/bin/bash', ['-c', `source "$1"; ${snippet}`, 'bash', commonSh], {
        encoding: 'utf8',
        stdio: ['ignore', 'pipe', 'pipe'],
        env: { PATH: pathValue, CALLS: calls, BIN: bin, TMPDIR: dir },
      });
      const lines = fs.readFileSync(calls, 'utf8').split('\n').filter(Boolean);
      return { ...result, calls: lines.map((line) => line.split('|')) };
    },
  };
}

function installed(calls) {
  const install = calls.find(([who, , args]) => who === 'apt-get' && args.startsWith('install '));
  return install && install[2].split(' ').slice(1).filter((word) => !word.startsWith('-'));
}

test('a missing command brings in the packages that provide it, once each, and nothing else', async (t) => {
  const cases = [
    ...Object.entries(PACKAGES_OF).map(([cmd, packages]) => ({ missing: [cmd], packages })),
    { missing: ['wine', 'wineserver', 'lnkinfo'], packages: ['wine', 'wine64', 'liblnk-utils'] },
  ];
  for (const { missing, packages } of cases) {
    await t.test(missing.join(', '), (t) => {
      const run = fakeMachine(t, { missing }).run();
      assert.equal(run.status, 0, run.stderr);
      assert.deepEqual(installed(run.calls), packages);
      assert.deepEqual(run.calls.map(([who, frontend, args]) => [who, frontend, args.split(' ')[0]]), [
        ['apt-get', '', 'update'],
        ['apt-get', 'noninteractive', 'install'],
      ]);
      assert.match(run.calls[1][2], /^install -y -qq --no-install-recommends /);
    });
  }
});

test('with every command present nothing is installed', (t) => {
  const run = fakeMachine(t, {}).run();
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(run.calls, []);
});

test('a user who is not root installs through sudo', (t) => {
  const run = fakeMachine(t, { missing: ['Xvfb'], uid: 1000, sudo: true }).run();
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(run.calls.map(([who]) => who), ['sudo', 'apt-get', 'sudo', 'apt-get']);
  assert.deepEqual(installed(run.calls), ['xvfb']);
});

test('when the commands cannot be had, one line names what is missing and the run stops', async (t) => {
  const cases = [
    {
      name: 'the packages install but bring no command',
      machine: { missing: ['wine'], provides: [] },
      line: /^\[zanwel\] error: wine is still missing after installing the Debian packages wine wine64$/m,
    },
    {
      name: 'apt-get fails',
      machine: { missing: ['cmake'], aptFails: true },
      line: /^\[zanwel\] error: apt-get install cmake failed with exit code 100;.*\nE: Unable to locate package install .*cmake$/m,
    },
    {
      name: 'no apt-get',
      machine: { missing: ['lnkinfo'], aptGet: false },
      line: /^\[zanwel\] error: cannot install liblnk-utils: apt-get not found/m,
    },
    {
      name: 'neither root nor sudo',
      machine: { missing: ['make'], uid: 1000 },
      line: /^\[zanwel\] error: cannot install make: not root, and sudo not found$/m,
    },
  ];
  for (const { name, machine, line } of cases) {
    await t.test(name, (t) => {
      const run = fakeMachine(t, machine).run('ensure_commands; echo went-on');
      assert.notEqual(run.status, 0);
      assert.match(run.stderr, line);
      assert.doesNotMatch(run.stdout, /went-on/);
    });
  }
});

test('node and npm are the machine\'s own, wherever npm put a node_modules/.bin on PATH', async (t) => {
  const machine = fakeMachine(t, {});
  const npmBin = path.join(machine.dir, 'node_modules', '.bin');
  fs.mkdirSync(npmBin, { recursive: true });
  script(path.join(npmBin, 'node'), 'echo the Windows node.exe');
  const cases = [
    ['first on PATH', `${npmBin}:${machine.bin}`],
    ['between the machine\'s own, written with a slash', `${machine.bin}/:${npmBin}/:${machine.bin}`],
  ];
  for (const [name, pathValue] of cases) {
    await t.test(name, () => {
      const run = machine.run('command -v node; echo "$PATH"', pathValue);
      assert.equal(run.status, 0, run.stderr);
      const [node, finalPath] = run.stdout.trim().split('\n');
      assert.match(node, new RegExp(`^${machine.bin}/?/node$`));
      assert.doesNotMatch(finalPath, /node_modules/);
    });
  }
});
