// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site as make web-serve serves it (scripts/serve-site.js), as a static host would: each
// file's precompressed sibling where the request takes it, the original's type, every file
// revalidated; and the siblings the build made are their files.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const {serveSite, temporaryFolder} = require('./support');

const site = process.env.TOLVIO2_SITE;

function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(url, {method, headers}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject).end();
  });
}

const decoders = {br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b};

test('each file in the coding the request takes, with its own type, revalidated', async (t) => {
  const server = await serveSite();
  t.after(() => server.close());
  const wasm = fs.readFileSync(path.join(site, 'tolvio2.wasm'));
  const cases = [
    ['gzip, deflate, br, zstd', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['br;q=0, gzip;q=0', undefined],
    ['', undefined], ['identity', undefined], ['*', 'br'], ['GZIP', 'gzip'],
  ];
  const tags = new Set();
  for (const [accepts, coding] of cases) {
    const r = await get(server.url + 'tolvio2.wasm', {'Accept-Encoding': accepts});
    assert.strictEqual(r.status, 200, accepts);
    assert.strictEqual(r.headers['content-encoding'], coding, accepts);
    assert.strictEqual(r.headers['content-type'], 'application/wasm', accepts);  // compileStreaming needs it
    assert.strictEqual(r.headers.vary, 'Accept-Encoding');
    assert.strictEqual(r.headers['cache-control'], 'no-cache');
    assert.strictEqual(Number(r.headers['content-length']), r.body.length);
    assert.ok(decoders[coding](r.body).equals(wasm), accepts);
    tags.add(`${coding} ${r.headers.etag}`);
  }
  assert.strictEqual(new Set([...tags].map((tag) => tag.split(' ')[1])).size, 3, 'one tag for each coding');

  // A tag the browser holds: 304 for its own coding only.
  const br = await get(server.url + 'tolvio2.wasm', {'Accept-Encoding': 'br'});
  assert.strictEqual((await get(server.url + 'tolvio2.wasm', {'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag})).status, 304);
  assert.strictEqual((await get(server.url + 'tolvio2.wasm', {'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag})).status, 200);
  const head = await get(server.url, {'Accept-Encoding': 'br'}, 'HEAD');
  assert.deepStrictEqual([head.status, head.headers['content-type'], head.body.length], [200, 'text/html; charset=utf-8', 0]);
  for (const name of ['nothing.here', '..%2f..%2fetc%2fpasswd', '%2e%2e/CMakeCache.txt']) {
    assert.strictEqual((await get(server.url + name)).status, 404, name);
  }
  const manifest = await get(server.url + 'manifest.webmanifest');
  assert.strictEqual(manifest.headers['content-type'], 'application/manifest+json');
});

test('the build\'s siblings are their files, and one older than its file is never sent', async (t) => {
  const names = fs.readdirSync(site);
  const siblings = names.filter((n) => /\.(br|gz)$/.test(n));
  for (const name of ['index.html', 'tolvio2.js', 'tolvio2.wasm', 'tolvio2.data', 'service-worker.js']) {
    assert.ok(siblings.includes(name + '.br') && siblings.includes(name + '.gz'), name);
  }
  for (const sibling of siblings) {
    const original = fs.readFileSync(path.join(site, sibling.replace(/\.(br|gz)$/, '')));
    const decode = sibling.endsWith('.br') ? zlib.brotliDecompressSync : zlib.gunzipSync;
    assert.ok(decode(fs.readFileSync(path.join(site, sibling))).equals(original), sibling);
  }

  // A page rebuilt after its siblings were made: the page itself goes out.
  const folder = temporaryFolder('stale');
  const server = await serveSite(folder);
  t.after(async () => {
    await server.close();
    fs.rmSync(folder, {recursive: true, force: true});
  });
  fs.writeFileSync(path.join(folder, 'index.html.br'), zlib.brotliCompressSync('old'));
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(path.join(folder, 'index.html.br'), past, past);
  fs.writeFileSync(path.join(folder, 'index.html'), 'new');
  const r = await get(server.url, {'Accept-Encoding': 'br'});
  assert.deepStrictEqual([r.headers['content-encoding'], r.body.toString()], [undefined, 'new']);
});
