// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in English: the town episode played with ?lang=en gives the native English
// transcript, the page's own words come from the same catalog, and the "Suomeksi / In
// English" switch is remembered, keeping a game of the other language among the saves.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, runUrl, runEnd, runNative, wholeRuns, settled, kept, told, shotFile} = require('./support');

// The page's own words as they stand: the buttons, the language, the live region's name.
async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    saves: [...document.querySelectorAll('#saves button')].map((b) => b.textContent),
    fullScreen: document.getElementById('full-screen').textContent,
    live: document.getElementById('live').getAttribute('aria-label'),
    pressed: [...document.querySelectorAll('#language button')].map((b) => b.getAttribute('aria-pressed')),
  }));
}

const english = {lang: 'en', saves: ['Save', 'Restore', 'Undo'], fullScreen: 'Full screen', live: 'Game text',
                 pressed: ['false', 'true']};
const finnish = {lang: 'fi', saves: ['Tallenna', 'Palauta', 'Peru'], fullScreen: 'Koko näyttö', live: 'Pelin teksti',
                 pressed: ['true', 'false']};

// The page's table of its own words holds the Finnish as index.html has it: a text changed in
// one and not the other would be written over in Finnish and left untranslated in English.
test('the page\'s table of its words is the Finnish of index.html', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.goto(server.url);
  const unlike = await page.evaluate(async () => {
    const html = await (await fetch('index.html')).text();
    const markup = new DOMParser().parseFromString(html, 'text/html');
    const found = [];
    for (const [selector, attribute, finnish] of Tolvio2Page.pageWords) {
      const elements = markup.querySelectorAll(selector);
      if (elements.length === 0) found.push(`${selector}: not in index.html`);
      for (const element of elements) {
        const text = attribute ? element.getAttribute(attribute) : element.textContent.replace(/\s+/g, ' ').trim();
        if (text !== finnish) found.push(`${selector} ${attribute || 'text'}: "${text}", the table "${finnish}"`);
      }
    }
    return found;
  });
  assert.deepStrictEqual(unlike, []);
});

test('the town episode in English gives the native English transcript, the page in English round it', async (t) => {
  const {server, browser} = await openSite(t);
  const town = wholeRuns.find((r) => r.what === 'the town episode completed');
  const page = await browser.newPage();
  await page.goto(runUrl(server.url, {keys: town.keys, clock: 'virtual', time: '12:00:00', lang: 'en'}));
  const web = await runEnd(page);
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.deepStrictEqual(await pageWords(page), english);
  assert.ok((await page.$eval('#status', (e) => e.textContent)).startsWith('The game is over.'));
  await page.screenshot({path: shotFile('page-english-end.png')});
  const want = runNative(town.keys, '12:00:00', 'en');
  assert.strictEqual(web.status, 0);
  assert.strictEqual(web.transcript, want.transcript);
  for (const mark of ['Tolvio 2: Rumpus', "You just got through the 'Rumpus' episode of Tolvio 2."]) {
    assert.ok(web.transcript.includes(mark), mark);
  }
});

test('the switch is remembered, and a game in the other language goes among the saves', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
  assert.deepStrictEqual(await pageWords(page), finnish);
  await page.keyboard.press('Escape');
  await told(page, '4 Lopeta');
  await page.keyboard.press('1');
  await told(page, '2 Herätään');
  await settled(page);

  await Promise.all([page.waitForNavigation(), page.click('#language button[data-language="en"]')]);
  await told(page, '[The game played in the other language was saved (1)]');
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');
  await told(page, '4 Quit');
  const items = await kept(page);
  assert.ok(items['tolvio2/save-0001.journal'].includes('\nstart '));
  assert.ok(!items['tolvio2/save-0001.journal'].includes('\nlanguage '), 'the save is the Finnish game');
  assert.deepStrictEqual(await pageWords(page), english);
  await page.screenshot({path: shotFile('page-english.png')});

  // Without ?lang= the page remembers English.
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('tolvio2-language')), 'en');
});
