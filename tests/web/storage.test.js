// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser keeps the player's game: the saves and the current game in its storage, so a
// reload goes on with the game (in Firefox too); the ten newest saves; a storage that refuses
// a write; a second tab; a game that ended; and test runs that leave the player's storage alone.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, openPage, runUrl, runEnd, liveLines, settled, frameImage, shotFile, kept, told, noticeShown,
       newGame, choose} = require('./support');

// A new game saved once and gone on a step; a reload plays it back to where it stood, and
// says so. The screen it stood at.
async function savedAndReloaded(page, url) {
  await newGame(page, url);
  await page.keyboard.press('F5');
  await told(page, '[Tallennettu (1)]');
  const dream = await choose(page, '1');
  await page.reload();
  await told(page, '[Jatketaan edellistä peliä]');
  await settled(page);
  assert.strictEqual(await frameImage(page), dream, 'the screen before the reload');
  return dream;
}

test('the browser keeps the game: a reload goes on with it, ten saves, a refused write loses none', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  const dream = await savedAndReloaded(page, server.url);
  await page.screenshot({path: shotFile('saves-reloaded.png')});

  // Another tab of the game plays a game of its own, and leaves this one's alone.
  const current = (await kept(page))['tolvio2/current.journal'];
  const otherTab = await browser.newPage();
  await otherTab.goto(server.url);
  await otherTab.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
  await otherTab.keyboard.press('Escape');
  await told(otherTab, '4 Lopeta');
  assert.ok(!(await liveLines(otherTab)).some((l) => l.startsWith('[Jatketaan')));
  await otherTab.close();
  assert.strictEqual((await kept(page))['tolvio2/current.journal'], current);

  // The ten newest saves are kept.
  for (let n = 2; n <= 12; ++n) {
    await page.keyboard.press('F5');
    await told(page, `[Tallennettu (${n})]`);
  }
  const saves = (items) => Object.keys(items).filter((k) => k.includes('/save-'));
  const ten = await kept(page);
  assert.deepStrictEqual(saves(ten), Array.from({length: 10}, (_, i) => `tolvio2/save-${String(i + 3).padStart(4, '0')}.journal`));

  // A storage that refuses to write (full): the save fails and says so, and nothing kept
  // is lost or changed; F9 still restores the newest save there is.
  await page.evaluate(() => {
    window.realSetItem_ = Storage.prototype.setItem;
    Storage.prototype.setItem = function() { throw new DOMException('full', 'QuotaExceededError'); };
  });
  assert.notStrictEqual(await choose(page, 'Enter'), dream);
  await page.keyboard.press('F5');
  await told(page, '[Tallennus ei onnistunut]');
  assert.strictEqual(await noticeShown(page), 'Tallennus ei onnistunut');
  await page.screenshot({path: shotFile('saves-refused.png')});
  assert.deepStrictEqual(await kept(page), ten);
  await page.keyboard.press('F9');
  await told(page, '[Palautettu (12)]');
  await settled(page);
  assert.strictEqual(await frameImage(page), dream);
  assert.deepStrictEqual(await kept(page), ten);
  await page.evaluate(() => { Storage.prototype.setItem = window.realSetItem_; });

  // A test run saves in memory only: it finds no save, and the player's are as they were.
  const testRun = await browser.newPage();
  await testRun.goto(runUrl(server.url, {keys: '{esc}1{f9}{f5}', clock: 'virtual'}));
  assert.strictEqual((await runEnd(testRun)).status, 3);
  const testSaid = await liveLines(testRun);
  assert.ok(testSaid.includes('[Ei tallennusta palautettavaksi]') && testSaid.includes('[Tallennettu (1)]'));
  await testRun.close();
  assert.deepStrictEqual(await kept(page), ten);
});

test('a game that ended by itself leaves nothing to resume, and "Pelaa uudelleen" plays a new one', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  let running = null;  // the current game as it was kept while it went on
  const quit = async () => {
    await newGame(page, server.url);
    running = (await kept(page))['tolvio2/current.journal'];
    await page.keyboard.press('3');  // quit: the game over animation, cut short
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
    await page.keyboard.press('Escape');
    assert.strictEqual((await runEnd(page, 60000)).status, 0);
  };
  const newGameStarted = async () => {
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
    const said = await liveLines(page);
    assert.ok(said[0].startsWith('Animaatio:') && !said.some((l) => l.startsWith('[Jatketaan')), said.join('\n'));
  };

  await quit();
  assert.ok(running, 'the game was not kept while it went on');
  assert.strictEqual((await kept(page))['tolvio2/current.journal'], undefined, 'the game that ended is kept');
  await page.reload();
  await newGameStarted();

  // A game that did not end by itself (a run-time error, say) would be resumed by a reload:
  // the button starts a new one all the same.
  await quit();
  await page.evaluate((journal) => localStorage.setItem('tolvio2/current.journal', journal), running);
  await page.click('#status button');
  await newGameStarted();
});

test('firefox: a save is kept, and a reload goes on with the game', async (t) => {
  const {server, browser} = await openSite(t, 'firefox');
  const page = await openPage(t, browser);
  await savedAndReloaded(page, server.url);
  assert.deepStrictEqual(Object.keys(await kept(page)), ['tolvio2/current.journal', 'tolvio2/save-0001.journal']);
});
