// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys on the real clock, in both engines: typed on the keyboard (ä and ö among
// them), tapped on the key row, and a phone's own keyboard for the lines the game reads; full
// screen; and a click on the page's buttons never takes the keys from the game.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {engines, openSite, openPage, runUrl, runEnd, typeKey, shotFile, told, axeViolations} = require('./support');

// Scripted keys to the web search's line: the intro, a new game, the wake-up, the portal.
const toSearch = '{esc}12{esc}19{enter}3';

async function clickRow(page, key) {
  await page.click(`#key-row button[data-key="${key}"]`);
}

// The town square after the search, then quitting: the game over animation, cut short by Esc.
async function quitFromThePortal(page, press) {
  await press('5');
  await press('0');
  await press('4');
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await clickRow(page, 'Escape');
}

function searchLine(transcript) {
  return transcript.split('\n').find((row) => row.startsWith('Search: '));
}

for (const engine of engines) test(`${engine}: keys typed on the page and tapped on the key row`, {concurrency: true}, async (t) => {
  const {server, browser} = await openSite(t, engine);

  const desktop = t.test('the keyboard and the key row on a desktop', async (t) => {
    const page = await openPage(t, browser);
    await page.goto(runUrl(server.url, {keys: toSearch}));
    await page.waitForFunction(() => Tolvio2Page.lineWanted, {timeout: 60000});
    for (const c of 'Kävin Öljyllä!') await typeKey(page, c);
    await page.keyboard.press('Backspace');  // the !
    await page.keyboard.press('ArrowLeft');   // an extended key: the line takes none
    await clickRow(page, 'Backspace');        // the ä
    await clickRow(page, 'Enter');
    await page.waitForFunction(() => !Tolvio2Page.lineWanted);
    await page.keyboard.press('Enter');       // past the search's results
    await quitFromThePortal(page, (key) => (key === '5' ? page.keyboard.press(key) : clickRow(page, key)));
    const run = await runEnd(page, 60000);
    assert.strictEqual(run.status, 0);
    assert.strictEqual(searchLine(run.transcript), 'Search: Kävin Öljyll');
    // Esc cut the animation short: its 6 s did not all play.
    const times = [...run.transcript.matchAll(/=== ([\d.]+) (command play gameover\.anm|command ren packless\.com packless\.pkl) ===/g)];
    assert.strictEqual(times.length, 2);
    assert.ok(Number(times[1][1]) - Number(times[0][1]) < 5, run.transcript.slice(-2000));
  });

  // WebDriver BiDi has neither touch emulation nor a way to type as a phone's keyboard does.
  const phone = engine === 'firefox' ? null : t.test("a phone: the key row and the phone's own keyboard", async (t) => {
    const page = await openPage(t, browser);
    await page.emulate({
      viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
      userAgent: await browser.userAgent(),
    });
    await page.goto(runUrl(server.url, {keys: toSearch}));
    await page.waitForFunction(() => Tolvio2Page.lineWanted, {timeout: 60000});
    // The page fits the phone's width, the screen and the key row one above the other.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
    const [screen, row] = await Promise.all(['#screen', '#key-row'].map((s) => page.$eval(s, (e) => {
      const r = e.getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, width: r.width};
    })));
    assert.ok(screen.width === 390 && row.top >= screen.bottom && row.bottom <= 844);
    // The buttons for the ear take a finger: 44 by 44 at least, and on the page.
    for (const box of await page.$$eval('#listening button', (bs) => bs.map((b) => b.getBoundingClientRect().toJSON()))) {
      assert.ok(box.width >= 44 && box.height >= 44 && box.bottom <= 844, JSON.stringify(box));
    }
    // The page offers the phone's keyboard: the typing field has the focus.
    assert.ok(await page.evaluate(() => document.activeElement.id === 'line'));
    assert.ok(await page.$eval('#typing', (e) => !e.hidden));
    await page.screenshot({path: shotFile('phone-search.png')});
    assert.deepStrictEqual(await axeViolations(page), []);
    const session = await page.createCDPSession();
    await session.send('Input.insertText', {text: 'öljy'});
    await clickRow(page, 'Enter');
    await page.waitForFunction(() => !Tolvio2Page.lineWanted);
    await clickRow(page, 'Enter');
    await quitFromThePortal(page, (key) => clickRow(page, key));
    const run = await runEnd(page, 60000);
    assert.strictEqual(run.status, 0);
    assert.strictEqual(searchLine(run.transcript), 'Search: öljy');
  });
  const fullScreen = t.test('full screen on Alt+Enter and on the button', async (t) => {
    const page = await openPage(t, browser);
    await page.goto(runUrl(server.url, {keys: '{esc}', clock: 'virtual'}));
    await runEnd(page);
    const full = () => page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement);
    assert.strictEqual(await full(), 'game');
    await page.click('#full-screen');
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement);
    assert.strictEqual(await full(), 'game');
  });
  await Promise.all([desktop, phone, fullScreen]);

  // At the info picture, which waits for Enter: a mouse click on "Koko näyttö" (and one on a
  // save's button), then Enter leaves the picture for the menu, and full screen stays on.
  // (Alone: a page in full screen hides the others.)
  await t.test('a click on the buttons leaves the keys with the game', async (t) => {
    const page = await openPage(t, browser);
    await page.goto(runUrl(server.url, {clock: 'real'}));
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
    await page.keyboard.press('Escape');
    await told(page, '4 Lopeta');
    await page.keyboard.press('2');
    await told(page, 'Kuva: Tietoa pelistä.');
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement);
    await page.click('#saves button[data-key="F5"]');
    await told(page, '[Tallennettu (1)]');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Enter');
    // The menu again: in full, or in the one line of a picture seen before.
    await page.waitForFunction(() => [...document.querySelectorAll('#live > p')]
        .filter((p) => p.textContent === '4 Lopeta' || p.textContent.endsWith(', 4 Lopeta')).length === 2, {timeout: 20000});
    assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'full screen stayed on');
  });
});
