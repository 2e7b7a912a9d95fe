'use strict';
// Valid options of both ceremonies, with every required field; `extra`
// replaces or adds fields.

function createOptions(extra = {}) {
  return {
    rpId: 'example.com',
    rpName: 'Example Corp',
    challenge: Buffer.from('challenge-create'),
    userId: Buffer.from([1, 2, 3, 4]),
    userName: 'alice@example.com',
    userDisplayName: 'Alice',
    clientDataJSON: Buffer.from('{"type":"webauthn.create"}'),
    clientDataHash: Buffer.alloc(32, 7),
    pubKeyCredParams: [{ type: 'public-key', alg: -7 }],
    ...extra,
  };
}

function getOptions(extra = {}) {
  return {
    rpId: 'example.com',
    challenge: Buffer.from('challenge-get'),
    clientDataJSON: Buffer.from('{"type":"webauthn.get"}'),
    clientDataHash: Buffer.alloc(32, 9),
    ...extra,
  };
}

module.exports = { createOptions, getOptions };
