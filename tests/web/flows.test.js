// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs in the browser on the virtual clock: the page plays the keys as --keys does,
// and its transcript is the native headless program's, byte for byte; in Firefox too, game
// over and the town.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {engines, openSite, runUrl, runEnd, runNative, wholeRuns} = require('./support');

for (const engine of engines) test(`${engine}: whole runs on the virtual clock give the native transcripts`, async (t) => {
  const {server, browser} = await openSite(t, engine);
  const runs = engine === 'chromium' ? wholeRuns : wholeRuns.filter((r) => /^(game over|the town)/.test(r.what));
  assert.strictEqual(runs.length, engine === 'chromium' ? 4 : 2);
  await Promise.all(runs.map(async (run) => {
    const page = await browser.newPage();
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    const web = await runEnd(page);
    await page.close();
    const want = runNative(run.keys, '12:00:00');
    assert.strictEqual(web.status, run.status ?? 0, run.what);
    assert.strictEqual(want.status, run.status ?? 0, run.what);
    for (const mark of run.marks) assert.ok(web.transcript.includes(mark), `${run.what}: ${mark}`);
    assert.strictEqual(web.transcript, want.transcript, run.what);
  }));
});

test('bad keys end the run with status 2 and an empty transcript', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.goto(runUrl(server.url, {keys: '{nosuchkey}', clock: 'virtual'}));
  assert.deepStrictEqual(await runEnd(page), {status: 2, transcript: ''});
});
