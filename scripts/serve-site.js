#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser site served as a static host serves it (make web-serve, the browser tests and
// the benchmark): each file's precompressed sibling (.br, else .gz) where the request's
// Accept-Encoding takes it, with the original's Content-Type; every file revalidated
// (no-cache with an ETag), since the game's files keep their names from one version to the next.
// usage: node scripts/serve-site.js ROOT [PORT]
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
};
const siblings = [['br', '.br'], ['gzip', '.gz']];

// The codings Accept-Encoding takes ("br;q=0" refuses br, "*" takes what is not named).
function takes(header, coding) {
  const offered = {};
  for (const part of String(header || '').toLowerCase().split(',')) {
    const [name, ...parameters] = part.split(';').map((s) => s.trim());
    const q = parameters.find((p) => p.startsWith('q='));
    if (name) offered[name] = !q || Number(q.slice(2)) > 0;
  }
  return offered[coding] ?? offered['*'] ?? false;
}

function statOf(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch (e) {
    return null;
  }
}

function handler(root) {
  return (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root.folder, path.normalize(name));
    const stat = statOf(file);
    if (!file.startsWith(root.folder + path.sep) || !stat) {
      response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      return;
    }
    // A sibling older than its file was left by an earlier build: never sent for the new file.
    let body = file, size = stat.size, coding = null;
    for (const [c, ending] of siblings) {
      const s = takes(request.headers['accept-encoding'], c) && statOf(file + ending);
      if (s && s.mtimeMs >= stat.mtimeMs) {
        [body, size, coding] = [file + ending, s.size, c];
        break;
      }
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
      'Last-Modified': stat.mtime.toUTCString(),
      // One tag for each representation: the brotli bytes never validate the gzip ones.
      'ETag': `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${coding ? '-' + coding : ''}"`,
      'X-Content-Type-Options': 'nosniff',
    };
    if (coding) headers['Content-Encoding'] = coding;
    const tags = request.headers['if-none-match'];
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (tags ? tags.split(',').some((t) => t.trim().replace(/^W\//, '') === headers.ETag)
             : Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(body).pipe(response);
  };
}

// Serves `folder` on 127.0.0.1 (`port` 0: a free one). `serveFrom` points it at another
// folder; `close` stops it, its connections too.
async function serve(folder, port = 0) {
  const root = {folder: path.resolve(folder)};
  const server = http.createServer(handler(root));
  await new Promise((resolve, reject) => server.once('error', reject).listen(port, '127.0.0.1', resolve));
  const address = server.address().port;
  return {
    url: `http://127.0.0.1:${address}/`,
    port: address,
    serveFrom(other) { root.folder = path.resolve(other); },
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

module.exports = {serve, takes};

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: serve-site.js ROOT [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then((s) => console.log(`Tolvio 2 at ${s.url} (Ctrl-C stops it)`), (e) => {
    console.error(`serve-site.js: ${e.message}`);
    process.exit(1);
  });
}
