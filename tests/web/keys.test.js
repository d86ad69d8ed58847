// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys on the real clock: typed on the keyboard (ä and ö among them), tapped on
// the key row, and a phone's own keyboard for the lines the game reads.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, runUrl, runEnd, typeKey, shotFile} = require('./support');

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

test('keys typed on the page and tapped on the key row', {concurrency: true}, async (t) => {
  const {server, browser} = await openSite(t);

  const desktop = t.test('the keyboard and the key row on a desktop', async () => {
    const page = await browser.newPage();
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
    await page.close();
    assert.strictEqual(run.status, 0);
    assert.strictEqual(searchLine(run.transcript), 'Search: Kävin Öljyll');
    // Esc cut the animation short: its 6 s did not all play.
    const times = [...run.transcript.matchAll(/=== ([\d.]+) (command play gameover\.anm|command ren packless\.com packless\.pkl) ===/g)];
    assert.strictEqual(times.length, 2);
    assert.ok(Number(times[1][1]) - Number(times[0][1]) < 5, run.transcript.slice(-2000));
  });

  const phone = t.test("a phone: the key row and the phone's own keyboard", async () => {
    const page = await browser.newPage();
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
    const session = await page.createCDPSession();
    await session.send('Input.insertText', {text: 'öljy'});
    await clickRow(page, 'Enter');
    await page.waitForFunction(() => !Tolvio2Page.lineWanted);
    await clickRow(page, 'Enter');
    await quitFromThePortal(page, (key) => clickRow(page, key));
    const run = await runEnd(page, 60000);
    await page.close();
    assert.strictEqual(run.status, 0);
    assert.strictEqual(searchLine(run.transcript), 'Search: öljy');
  });
  const fullScreen = t.test('full screen on Alt+Enter and on the button', async () => {
    const page = await browser.newPage();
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
    await page.close();
  });
  await Promise.all([desktop, phone, fullScreen]);
});
