// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser never forgets the player's game in silence: a storage that fills up is told
// once and the game is kept again once there is room; a run whose options the game refuses
// touches nothing kept and says why; a second tab says that its game is not kept.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, runUrl, runEnd, liveLines, settled, frameImage, kept, told, newGame, choose} = require('./support');

const notKept = '[Peliä ei voi nyt säilyttää]';

test('a full storage is told once, and the whole game is kept again at a later key', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await newGame(page, server.url);
  await page.evaluate(() => {
    window.realSetItem_ = Storage.prototype.setItem;
    Storage.prototype.setItem = function() { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await choose(page, '1');  // the dream
  await told(page, notKept);
  await choose(page, '1');
  assert.strictEqual((await liveLines(page)).filter((l) => l === notKept).length, 1, 'told more than once');

  // Room again: the next key writes the whole game, and a reload goes on from there.
  await page.evaluate(() => { Storage.prototype.setItem = window.realSetItem_; });
  const latest = await choose(page, '1');
  await page.reload();
  await told(page, '[Jatketaan edellistä peliä]');
  await settled(page);
  assert.strictEqual(await frameImage(page), latest, 'the reload went back to where the storage filled');
});

test('options the game refuses touch nothing kept, and the page says why', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await newGame(page, server.url);
  const before = await kept(page);
  assert.ok(before['tolvio2/current.journal'], 'no game kept to begin with');

  const refused = await browser.newPage();
  await page.close();  // the kept game's tab gives up the lock, as a closed tab does
  await refused.goto(runUrl(server.url, {time: '99:99:99'}));
  await refused.waitForSelector('#status button', {timeout: 60000});
  const status = await refused.$eval('#status', (e) => e.textContent);
  assert.match(status, /^Peli ei alkanut: bad value '99:99:99' for --time-of-day\./);
  await refused.click('#status button');
  await refused.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await told(refused, '[Jatketaan edellistä peliä]');  // the kept game is there still
  assert.deepStrictEqual(Object.keys(await kept(refused)), Object.keys(before));
});

test('a second tab says at once that its game is not kept', async (t) => {
  const {server, browser} = await openSite(t);
  const first = await browser.newPage();
  await newGame(first, server.url);
  const second = await browser.newPage();
  await second.goto(server.url);
  await told(second, '[Peliä ei säilytetä: se on auki toisessa välilehdessä]');
  assert.ok(!(await liveLines(first)).some((l) => l.startsWith('[Peliä ei säilytetä')), 'the first tab was told');
  // A test run keeps nothing either, and is no player's to tell.
  const testRun = await browser.newPage();
  await testRun.goto(runUrl(server.url, {keys: '{esc}4', clock: 'virtual'}));
  assert.strictEqual((await runEnd(testRun)).status, 0);
  assert.ok(!(await liveLines(testRun)).some((l) => l.startsWith('[Peliä ei säilytetä')));
});
