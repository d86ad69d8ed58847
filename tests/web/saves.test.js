// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, restoring and undoing in the browser: F5, F9 and F4 on the keyboard and on the
// page's buttons, through the native program's session and runs, confirmed over the game by
// the page (the browser's storage they are kept in: storage.test.js).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, serveSite, launchBrowser, runUrl, runEnd, runNative, runPlain, liveLines, typedInput, lastScreen, frameImage,
       settled, shotFile, kept, told, noticeShown, newGame, choose} = require('./support');

// Runs that restart the game on the virtual clock: the keys, the keys whose last screen the
// run must end on, and the confirmations it gives. The front-end keys come where the game
// reads a choice (a scripted key may come in an animation too, where the plain front end
// would not type it).
const restarts = [
  {what: 'F5, a choice, F9: the saved screen', keys: '{esc}1{f5}1{f9}', reached: '{esc}1',
   told: ['Tallennettu (1)', 'Palautettu (1)']},
  {what: 'a choice, F4: the screen before it', keys: '{esc}11{f4}', reached: '{esc}1', told: ['Peruttu']},
  {what: 'the second F4 goes one choice further back', keys: '{esc}11{f4}{f4}', reached: '{esc}', told: ['Peruttu']},
  {what: 'F9 with nothing saved', keys: '{esc}1{f9}', reached: '{esc}1', told: ['Ei tallennusta palautettavaksi']},
];

test('restores and undos on the virtual clock are the native program\'s, their confirmations only the page\'s',
     async (t) => {
  const {server, browser} = await openSite(t);
  await Promise.all(restarts.map(async (run) => {
    const page = await browser.newPage();
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    const web = await runEnd(page);
    const said = await liveLines(page);
    await page.close();
    assert.strictEqual(web.status, 3, run.what);
    assert.strictEqual(web.transcript, runNative(run.keys, '12:00:00').transcript, run.what);
    assert.deepStrictEqual(lastScreen(web.transcript), lastScreen(runNative(run.reached, '12:00:00').transcript), run.what);
    // Told in the live region as the plain front end tells it (the screen reached, not the
    // game played back to it), and never part of the game's screen. The page's Esc skips the
    // intro, where standard input's would come to the menu (a key is typed there only where
    // the game cannot go on without one) and be thrown away; and the page's keys just run
    // out, where the end of standard input is said.
    const plain = runPlain(typedInput(run.keys.replace(/^\{esc\}/, '')), '12:00:00');
    assert.deepStrictEqual(said, plain.lines.filter((l) => !l.startsWith('[Syöte loppui')), run.what);
    for (const line of run.told) {
      assert.ok(said.includes(`[${line}]`), `${run.what}: ${line}`);
      assert.ok(!web.transcript.includes(line), `${run.what}: ${line}`);
    }
  }));
});

test('a player saves, restores and undoes with the keys and with the buttons', {concurrency: true}, async (t) => {
  const ways = {
    keyboard: (page, key) => page.keyboard.press(key),
    buttons: (page, key) => page.click(`#saves button[data-key="${key}"]`),
  };
  await Promise.all(Object.entries(ways).map(([way, press]) =>
    t.test(way, async () => {
      const server = await serveSite();  // an origin, and so a storage, of its own
      const browser = await launchBrowser();
      try {
        const page = await browser.newPage();
        await newGame(page, server.url);
        const menu = await frameImage(page);
        await press(page, 'F5');
        await told(page, '[Tallennettu (1)]');
        assert.strictEqual(await noticeShown(page), 'Tallennettu (1)');
        await page.screenshot({path: shotFile(`saves-${way}-saved.png`)});
        assert.strictEqual(await frameImage(page), menu, 'the confirmation is over the game, not in it');
        assert.deepStrictEqual(Object.keys(await kept(page)), ['tolvio2/current.journal', 'tolvio2/save-0001.journal']);

        const dream = await choose(page, '1');
        assert.notStrictEqual(dream, menu);
        await press(page, 'F9');
        await told(page, '[Palautettu (1)]');
        await settled(page);
        assert.strictEqual(await frameImage(page), menu, 'restored');

        assert.strictEqual(await choose(page, '1'), dream);
        await press(page, 'F4');
        await told(page, '[Peruttu]');
        await settled(page);
        assert.strictEqual(await frameImage(page), menu, 'undone');
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys stay the game\'s');
      } finally {
        await browser.close();
        await server.close();
      }
    })));
});

// The front-end keys a browser keeps for itself have buttons of their own: the volume after
// the card (the game's sound is not changed), and a screenshot downloaded as a PNG.
test('the page\'s buttons for the volume and the screenshot', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await newGame(page, server.url);
    const press = (key) => page.click(`#host-keys button[data-key="${key}"]`);
    await press('F6');
    await told(page, '[Äänenvoimakkuus 90 %]');
    assert.strictEqual(await page.evaluate(() => Tolvio2Page.volume), 0.9);
    await press('F8');
    await told(page, '[Ääni pois]');
    assert.strictEqual(await page.evaluate(() => Tolvio2Page.volume), 0);
    await press('F8');
    await told(page, '[Äänenvoimakkuus 90 %]');
    await press('F12');
    const said = await page.waitForFunction(() => [...document.querySelectorAll('#live p')].map((p) => p.textContent)
      .find((line) => line.startsWith('[Kuva tallennettu: tolvio2-') && line.endsWith('.png]')), {timeout: 20000});
    assert.ok(await said.jsonValue());
  } finally {
    await browser.close();
    await server.close();
  }
});
