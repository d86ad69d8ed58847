// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page for a player who does not see it: the live region tells what the plain front end
// tells, line for line; the accessibility tree names the game, the region and the key row;
// and the keys reach the game wherever the focus is.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, runUrl, runEnd, runPlain, liveLines, typeKey, wholeRuns, shotFile, typedInput, settled} =
    require('./support');

// Every change to the region, from the page's start: entries may only be added at its end
// and dropped from its start; nothing said is changed or said again.
function watchLive() {
  window.liveChanges_ = {added: 0, droppedFirst: 0, other: 0};
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((records) => {
      const changes = window.liveChanges_;
      for (const r of records) {
        const appended = r.type === 'childList' && r.target.id === 'live' && r.nextSibling === null && !r.removedNodes.length;
        const dropped = r.type === 'childList' && r.target.id === 'live' && r.previousSibling === null && !r.addedNodes.length;
        if (appended) changes.added += r.addedNodes.length;
        else if (dropped) changes.droppedFirst += r.removedNodes.length;
        else ++changes.other;
      }
    }).observe(document.getElementById('live'), {childList: true, subtree: true, characterData: true, attributes: true});
  });
}

const chatAndSearch = {
  what: 'the web chat and the search',
  keys: '1219{enter}2xy{esc}3kissa{enter}{enter}504', lines: ['kissa'],
};
// A key thrown away at the menu, F2 and F3 there and at the picture, the menu's brief line.
const repeatAndStatus = {what: 'the repeat and status keys', keys: '5{f2}{f3}2{f2}{enter}{f3}4'};

test('the live region says what the plain front end says for the same keys', async (t) => {
  const {server, browser} = await openSite(t);
  const runs = [chatAndSearch, repeatAndStatus, ...wholeRuns.filter((r) => !r.status)];
  await Promise.all(runs.map(async (run) => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchLive);
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    assert.strictEqual((await runEnd(page)).status, 0, run.what);
    const said = await liveLines(page);
    const kept = await page.evaluate(() => Tolvio2Page.liveLines);
    const changes = await page.evaluate(() => window.liveChanges_);
    await page.close();

    const plain = runPlain(typedInput(run.keys, run.lines), '12:00:00');
    assert.strictEqual(plain.status, 0, run.what);
    // All of it, or the latest lines where the run said more than the region keeps.
    assert.deepStrictEqual(said, plain.lines.slice(-kept), run.what);
    assert.strictEqual(said.length, Math.min(plain.lines.length, kept), run.what);
    assert.deepStrictEqual(changes, {added: plain.lines.length, droppedFirst: plain.lines.length - said.length, other: 0},
                           run.what);
  }));
});

// The nodes of an accessibility snapshot that `match` accepts.
function findNodes(node, match, found = []) {
  if (match(node)) found.push(node);
  for (const child of node.children || []) findNodes(child, match, found);
  return found;
}

function textOf(node) {
  return findNodes(node, (n) => n.role === 'StaticText').map((n) => n.name).join('');
}

test('the accessibility tree: the game, its live region and the key row by name', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.goto(runUrl(server.url, {keys: '4', clock: 'virtual', time: '12:00:00'}));
  await runEnd(page);
  const tree = await page.accessibility.snapshot({interestingOnly: false});

  const [game] = findNodes(tree, (n) => n.role === 'application');
  assert.strictEqual(game.name, 'Tolvio 2');
  assert.match(game.description, /numeronäppäimillä/);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');

  const [region] = findNodes(tree, (n) => n.role === 'log');
  assert.strictEqual(region.name, 'Pelin teksti');
  assert.strictEqual(region.live, 'polite');
  // Its entries in order: the lines as paragraphs, each cleared screen a separator.
  const entries = region.children.map((n) => (n.role === 'separator' ? '' : textOf(n)));
  assert.deepStrictEqual(entries, await liveLines(page));
  assert.ok(entries.includes('1 Uusi peli') && entries.includes('[tunnari]') && entries.includes('[1–4]'), entries.join('\n'));
  assert.ok(entries.filter((e) => e === '').length >= 2);

  const [row] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Näppäimet');
  const buttons = findNodes(row, (n) => n.role === 'button').map((n) => n.name);
  assert.deepStrictEqual(buttons, ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Enter', 'Esc', 'Askelpalautin']);
  // The saves' buttons say what they do and their keys; over when the game is.
  const [saves] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Tallennukset');
  const saveButtons = findNodes(saves, (n) => n.role === 'button');
  assert.deepStrictEqual(saveButtons.map((n) => [n.name, n.keyshortcuts, n.disabled]), [
    ['Tallenna peli (F5)', 'F5', true], ['Palauta viimeisin tallennus (F9)', 'F9', true],
    ['Peru viimeisin valinta (F4)', 'F4', true]]);
  // And those for the ear.
  const [listening] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Kuuntelu');
  assert.deepStrictEqual(findNodes(listening, (n) => n.role === 'button').map((n) => [n.name, n.keyshortcuts, n.disabled]), [
    ['Sano ruutu uudelleen (F2)', 'F2', true], ['Missä olen ja mitä peli odottaa (F3)', 'F3', true]]);
  await page.close();
});

test('the keys reach the game wherever the focus is, and the page\'s own buttons take Enter', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  // The real clock, as a player has it; the records for the end.
  await page.goto(runUrl(server.url, {clock: 'real'}));
  const told = (line) => page.waitForFunction(
      (l) => [...document.querySelectorAll('#live > p')].some((p) => p.textContent === l), {timeout: 60000}, line);
  const focus = (selector) => page.$eval(selector, (e) => e.focus());

  // The canvas has the focus from the start: Esc skips the intro, 1 is a new game.
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');
  await told('4 Lopeta');
  // The buttons for the ear, once the menu waits: the menu again in full, then where the player is.
  await settled(page);
  const saidTimes = (line) => page.$$eval('#live > p', (ps, l) => ps.filter((p) => p.textContent === l).length, line);
  await page.click('#listening button[data-key="F2"]');
  await page.waitForFunction(
      () => [...document.querySelectorAll('#live > p')].filter((p) => p.textContent === '4 Lopeta').length === 2);
  await page.click('#listening button[data-key="F3"]');
  await told('Päävalikko: 1 Uusi peli, 2 Tietoa pelistä, 3 Tarina, 4 Lopeta');
  assert.strictEqual(await saidTimes('[1–4]'), 3, (await liveLines(page)).join('\n'));
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('1');
  await told('2 Herätään');
  // On a key row's button (a Tab away): the keyboard's keys are still the game's.
  await focus('#key-row button[data-key="7"]');
  await page.keyboard.press('2');
  await page.keyboard.press('Escape');  // the wake-up animation
  await told('1 K-lähikauppa');
  // Nothing focused (a screen reader reading the region): the same.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('1');
  await page.keyboard.press('9');
  await told('300 MHz:n Pentium II:lla ja ISDN-linjalla lähdet surffailemaan internettiin.');
  // The full-screen button takes its Enter; the computer's greeting waits on for its own.
  await focus('#full-screen');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.fullscreenElement);
  await focus('#screen');
  await page.keyboard.press('3');  // not Enter: the greeting lets it go by
  await page.keyboard.press('Enter');
  await told('5 Pois netistä');
  await page.keyboard.press('3');  // the portal's search line
  await page.waitForFunction(() => Tolvio2Page.lineWanted, {timeout: 60000});
  for (const c of 'öljy') await typeKey(page, c);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !Tolvio2Page.lineWanted);
  await page.keyboard.press('Enter');  // past the results
  for (const key of ['5', '0', '4']) await page.keyboard.press(key);
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');  // the game over animation
  const run = await runEnd(page, 60000);
  await page.screenshot({path: shotFile('reader-end.png')});
  await page.close();
  assert.strictEqual(run.status, 0);
  const searches = run.transcript.split('\n').filter((row) => row.startsWith('Search: '));
  assert.deepStrictEqual(searches, ['Search: öljy']);
});
